#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ZDGameplay {

class RankedPlayer;

// One row of a ranking board: position, badge, name and points of one participant.
//
// Configured fields:
//   m_pointsFormat                the points text, one placeholder {0} ("{0}pts": 120pts)
//   m_background, m_icon          row background and position badge (Images)
//   m_nameText, m_pointsText (optional), m_positionText
//   m_fontSizeChangePerPosition   how much smaller the name gets per position down the board
//   m_colorLocalPlayerDifferent   the local player's row takes m_playeBackgroundrColor and
//                                 m_playerTextColor, other rows m_otherBackgroundColor and
//                                 m_otherTextColor
//   m_colorWinningPositions       the badge takes m_firstColor, m_secondColor, m_thirdColor for the
//                                 first three positions and m_normalColor below
// The name's largest size is its configured font size minus m_fontSizeChangePerPosition x the
// position; the engine's labels have no auto-sizing, so that size is the one drawn.
class RankingCell : public engine::Component {
public:
    static void Describe(engine::ComponentType<RankingCell>& type);

    // Shows `player` at `position` (0 for the first row; the text shows position + 1).
    void Init(const RankedPlayer& player, int position);

    engine::Text* NameText() const { return m_nameText.Get(); }
    engine::Text* PointsText() const { return m_pointsText.Get(); }
    engine::Text* PositionText() const { return m_positionText.Get(); }
    engine::Image* Background() const { return m_background.Get(); }
    engine::Image* Icon() const { return m_icon.Get(); }

private:
    std::string m_pointsFormat = "{0}pts";
    engine::Ref<engine::Image> m_background;
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_pointsText;
    engine::Ref<engine::Text> m_positionText;
    int m_fontSizeChangePerPosition = 0;
    bool m_colorLocalPlayerDifferent = false;
    engine::Color m_otherBackgroundColor{0, 0, 0, 1};
    engine::Color m_playeBackgroundrColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color m_otherTextColor{0, 0, 0, 1};
    engine::Color m_playerTextColor{0.5f, 0.5f, 0.5f, 1};
    bool m_colorWinningPositions = true;
    engine::Color m_firstColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    engine::Color m_secondColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color m_thirdColor{1, 0, 1, 1};
    engine::Color m_normalColor{0, 0, 0, 1};

    int m_nameFontSize = -1;  // the configured size, read at the first Init
};

}  // namespace ZDGameplay
