#pragma once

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

}  // namespace Taviolo
