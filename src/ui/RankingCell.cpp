/*
 * Fills one board row from a participant and a zero-based position. Init writes the texts first,
 * then the colours and the name size, and skips a label or image that is not set.
 * RealTimeRankingWidget calls it again on the same cell after each re-sort, so what an earlier
 * participant left behind has to be overwritten, and the name size is worked out from a remembered
 * base.
 */
#include "ui/RankingCell.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/NumberText.h"
#include "ui/RankedPlayer.h"

namespace ZDGameplay {

void RankingCell::Describe(engine::ComponentType<RankingCell>& type) {
    type.Field("m_pointsFormat", &RankingCell::m_pointsFormat)
        .Field("m_background", &RankingCell::m_background)
        .Field("m_icon", &RankingCell::m_icon)
        .Field("m_nameText", &RankingCell::m_nameText)
        .Field("m_pointsText", &RankingCell::m_pointsText)
        .Field("m_positionText", &RankingCell::m_positionText)
        .Field("m_fontSizeChangePerPosition", &RankingCell::m_fontSizeChangePerPosition)
        .Field("m_colorLocalPlayerDifferent", &RankingCell::m_colorLocalPlayerDifferent)
        .Field("m_otherBackgroundColor", &RankingCell::m_otherBackgroundColor)
        .Field("m_playeBackgroundrColor", &RankingCell::m_playeBackgroundrColor)
        .Field("m_otherTextColor", &RankingCell::m_otherTextColor)
        .Field("m_playerTextColor", &RankingCell::m_playerTextColor)
        .Field("m_colorWinningPositions", &RankingCell::m_colorWinningPositions)
        .Field("m_firstColor", &RankingCell::m_firstColor)
        .Field("m_secondColor", &RankingCell::m_secondColor)
        .Field("m_thirdColor", &RankingCell::m_thirdColor)
        .Field("m_normalColor", &RankingCell::m_normalColor);
}

// The row keeps no link to the player: it shows the values read during this call until Init runs
// again.
void RankingCell::Init(const RankedPlayer& player, int position) {
    engine::Text* name = m_nameText.Get();
    if (name) name->SetText(player.Name());
    if (engine::Text* points = m_pointsText.Get())
        points->SetText(FormatNumber(m_pointsFormat, static_cast<int64_t>(player.Points()), "m_pointsFormat", GetSceneObject()));
    // Both cases set a colour, so a reused row loses the local player's colours when another
    // participant takes it. With the flag off the colours stay as configured.
    if (m_colorLocalPlayerDifferent) {
        const bool local = player.IsLocalPlayer();
        if (engine::Image* background = m_background.Get())
            background->SetColor(local ? m_playeBackgroundrColor : m_otherBackgroundColor);
        if (name) name->SetColor(local ? m_playerTextColor : m_otherTextColor);
    }
    if (engine::Text* positionText = m_positionText.Get()) positionText->SetText(std::to_string(position + 1));
    if (name) {
        // The size is read before SetFontSize first overwrites it; -1 means not read yet. Reading
        // it on each call would add up the reductions: with size 40 and step 2, position 3 gives
        // 34 every time, not 34 and then 28.
        if (m_nameFontSize < 0) m_nameFontSize = name->FontSize();
        // A size far down the board stops at 0: 40 - 2 x 25 would be -10.
        name->SetFontSize(std::max(0, m_nameFontSize - m_fontSizeChangePerPosition * position));
    }
    if (m_colorWinningPositions)
        if (engine::Image* icon = m_icon.Get()) {
            const engine::Color* colours[] = {&m_firstColor, &m_secondColor, &m_thirdColor};
            // Positions 0, 1 and 2 index the array; the range check keeps any other position out
            // of it and gives it m_normalColor.
            icon->SetColor(position >= 0 && position < 3 ? *colours[position] : m_normalColor);
        }
}

}  // namespace ZDGameplay
