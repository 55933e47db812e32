#pragma once

#include <cstdint>
#include <string>

namespace Taviolo {

/// Something has happened on a profile screen.
struct DPlayerProfileAction {
    enum class Type {
        Edit,
        UsernameChanged,
        AvatarChanged,
        GoToClub,
        FrameChanged,
        AddFriend,
        SetActiveBenefitsVisibility,
        SendClubInvite,
        KothChallenge,
        ShowVip
    };

    Type ActionType{};
};

/// The name field of the profile's edit popup has new text.
struct DPlayerProfileEditUsernameAction {
    std::string Username{};
};

/// An avatar was picked in the edit popup.
struct DPlayerProfileEditAvatarAction {
    uint64_t AvatarId = 0;
};

/// A frame was picked in the edit popup; 0 for none.
struct DPlayerProfileEditFrameAction {
    uint64_t FrameId = 0;
};

/// The edit popup's choices are to be sent.
struct DPlayerProfileApplyChangesAction {};

}  // namespace Taviolo
