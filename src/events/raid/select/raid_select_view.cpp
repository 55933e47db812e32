/*
 * Builds the rows and header of the co-op hub and passes its button taps on as dispatched actions.
 * AddRaids and AddClubExpedition append to _content and then give the list its new length, and
 * BindRow fills a visible row by looking up the same index there. Both need the asset loaded,
 * because they write to its fields. The rows stay until shutdown, so repeated calls add to the
 * list instead of replacing it.
 */
#include "events/raid/select/raid_select_view.h"

#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"

namespace Taviolo {

REGISTER_VIEW(RaidSelectView);

void RaidSelectView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.RaidList->Initialize<RaidSelectListItem>(
        {this, &RaidSelectView::BindRow},
        {this, [this](const Ref<RaidSelectListItem>& row) { row->Initialize(WidgetDependencies(), false); }});
    // Each button is paired with its action so that one loop wires all three. The handler copies
    // the type, because it runs long after the loop has ended.
    const std::pair<Ref<Button>, DRaidSelectViewAction::Type> buttons[] = {
        {fields.InfoButton, DRaidSelectViewAction::Type::Info},
        {fields.LeaderboardButton, DRaidSelectViewAction::Type::Leaderboard},
        {fields.ShipmentsButton, DRaidSelectViewAction::Type::Shipments}};
    for (const auto& [button, type] : buttons) {
        button->Clicked.Add({this, [this, type] { _dispatchSystem->Dispatch(DRaidSelectViewAction{type}); }});
    }
    fields.ChatWidget->Initialize(WidgetDependencies(), Serverproto::ClubChannel);
    // A missing player counts as being in no club. Membership is read once, here, and decides the
    // chat, rank and score together.
    const Message<Serverproto::Player>& player = _playerDc->Player();
    const bool inClub = player && PlayerExtensions::IsInAnyClub(*player);
    fields.ChatWidget->GetSceneObject()->SetActive(inClub);
    fields.RankContainer->SetActive(inClub);
    fields.ScoreContainer->SetActive(inClub);
}

void RaidSelectView::ViewShuttingDown() {
    // Shutdown can come before the asset has loaded, when there are no fields to undo.
    if (HasFields()) {
        SerializedFields& fields = Fields();
        fields.ChatWidget->Shutdown();
        for (const auto& button : {fields.InfoButton, fields.LeaderboardButton, fields.ShipmentsButton}) {
            button->Clicked.RemoveAllOf(this);
        }
        fields.RaidList->Shutdown();
    }
    _content.clear();
    AStandardView::ViewShuttingDown();
}

void RaidSelectView::AddRaids(const std::vector<Message<Serverproto::RaidDefinition>>& definitions,
                              const std::vector<Message<Serverproto::RaidStatus>>* statuses,
                              const Message<Serverproto::ClubLeaderboardEntry>& entry) {
    // One clock reading serves the whole batch, so its rows are all judged against the same
    // moment.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    for (size_t i = 0; i < definitions.size(); ++i) {
        Message<Serverproto::RaidStatus> status;
        // With three definitions and two statuses, the third raid gets a null status.
        if (statuses && statuses->size() > i) {
            status = (*statuses)[i];
        }
        _content.push_back(
            New<RaidSelectRaidContentItem>(_playerDc->Player(), definitions[i], status, *_lm, now));
    }
    SerializedFields& fields = Fields();
    // The count covers all of _content: three raids added after an expedition row make four.
    fields.RaidList->SetDataCount(static_cast<int>(_content.size()));
    // Ranks count from 1: a club placed at none, or below, is unranked.
    if (entry && entry->rank() > 0) {
        UI::TextUtil::SetNumber(fields.ClubRaidPointsLabel,
                                static_cast<UI::TextUtil::Number>(entry->current_score()));
        UI::TextUtil::SetNumber(fields.ClubRaidRankLabel, static_cast<UI::TextUtil::Number>(entry->rank()));
    } else {
        UI::TextUtil::SetNumber(fields.ClubRaidPointsLabel, 0);
        fields.ClubRaidRankLabel->SetText(_lm->Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    }
}

void RaidSelectView::AddClubExpedition(const Message<Serverproto::ExpeditionDefinition>& definition,
                                       const Message<Serverproto::ExpeditionStatus>& status,
                                       const std::string& imagePath) {
    _content.push_back(New<RaidSelectExpeditionItem>(_playerDc->Player(), definition, status, imagePath));
    Fields().RaidList->SetDataCount(static_cast<int>(_content.size()));
}

void RaidSelectView::BindRow(const Ref<RaidSelectListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_content.size())) {
        return;
    }
    // The second argument is true when this is the sole row.
    row->SetData(_content[index], _content.size() == 1);
}

std::optional<DateTime> RaidSelectView::NextTurn(DateTime now) const {
    std::optional<DateTime> next;
    const auto consider = [&](DateTime at) {
        // Strictly later than now, so a caller that wakes exactly at a turn is given the following
        // one. With now at 100, a start at 90, an end at 150 and another start at 120, the result
        // is 120.
        if (at > now && (!next || at < *next)) {
            next = at;
        }
    };
    for (const Ref<RaidSelectListItem::IContentItem>& content : _content) {
        consider(content->StartTime());
        if (const std::optional<DateTime> end = content->EndTime()) {
            consider(*end);
        }
    }
    return next;
}

void RaidSelectView::TickUpdate() {
    if (HasFields()) {
        Fields().RaidList->TickUpdate();
    }
}

}  // namespace Taviolo
