/*
 * Follows participants from their points to the rows that show them. Participants join a ranking
 * reached through static functions. Point changes are collected and sorted once a frame, after the
 * per-frame updates, and RankingChanged then fires, so the cases change points, run a frame and
 * only then read the order. The later cases build boards from templates: the live board refreshes
 * its rows as the ranking changes, while the static one keeps the order it was filled with.
 */
#include "ui/Ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/RankedPlayer.h"
#include "ui/RankingCell.h"
#include "ui/RankingTypes.h"
#include "ui/RealTimeRankingWidget.h"

namespace uitest {
namespace {

using Names = std::vector<std::string>;
using ZDGameplay::RankedPlayer;
using ZDGameplay::Ranking;

// Looks at the order while the frame's per-frame work runs.
class OrderProbe : public engine::Component {
public:
    // Keeps what an update sees, so that a case can compare it with the order after the same
    // frame.
    void OnUpdate() override { seenDuringUpdate = Order(); }
    // Static, so that cases without a probe in their world can read the order too. Names are read
    // through the listed pointers at the time of the call.
    static Names Order() {
        Names names;
        for (const RankedPlayer* p : Ranking::RankedPlayers()) names.push_back(p->Name());
        return names;
    }
    Names seenDuringUpdate;
};

// A row: background, badge, name, points and position, as the showcase's rows are made.
const char* ROW = R"({"name": "Row", "components": [{"type": "Image"},
    {"type": "RankingCell", "m_background": ".", "m_icon": "Badge", "m_nameText": "Name", "m_pointsText": "Points",
     "m_positionText": "Position", "m_colorLocalPlayerDifferent": true, "m_fontSizeChangePerPosition": 2}],
  "children": [{"name": "Badge", "components": [{"type": "Image"}]},
               {"name": "Name", "components": [{"type": "Text", "fontSize": 40}]},
               {"name": "Points", "components": [{"type": "Text"}]},
               {"name": "Position", "components": [{"type": "Text"}]}]})";

class RankingTest : public ::testing::Test {
protected:
    // The component types are registered as the world is made, since the templates and
    // AddComponent<OrderProbe> used by the cases rely on them.
    RankingTest()
        : m_test({.types = [](engine::TypeRegistry& r) {
              RegisterRankingTypes(r);
              r.Register<OrderProbe>("OrderProbe");
          }}) {
        m_changed = 0;
        Ranking::RankingChanged.Subscribe(this, [this] { ++m_changed; });
    }
    // The event is static and outlives the fixture, while its handler captures `this`; left
    // subscribed, it would write to a destroyed object.
    ~RankingTest() override { Ranking::RankingChanged.UnsubscribeAll(this); }

    // Adding the component is enough to enter the ranking; no case has to register the result. The
    // world owns the object, so the reference is good until the object or the world is destroyed.
    RankedPlayer& Player(const std::string& name, int points, bool local = false) {
        RankedPlayer* p = World().CreateObject(name).AddComponent<RankedPlayer>();
        p->Init(name, local);
        p->SetPoints(points);
        return *p;
    }
    engine::World& World() { return m_test.World(); }
    void Frame() { m_test.Frames(1); }

    testsupport::TestWorld m_test;
    int m_changed = 0;
};

// A World of its own per case.
TEST(RankingOrderTest, MorePointsFirstThenTheLocalPlayerThenBotsByNameInReverse) {
    // In the last row the culture's order is émile, emma, Zoe, as "i" comes before "m" in the
    // third letter; reversed, that gives Zoe, emma, émile. By bytes the accented name would come
    // first instead.
    struct Case {
        std::vector<std::pair<std::string, int>> bots;
        int localPoints;  // -1: no local player
        Names order;
    } cases[] = {
        {{{"Emma", 50}, {"Noah", 50}}, -1, {"Noah", "Emma"}},
        {{{"Emma", 50}, {"Noah", 50}}, 50, {"You", "Noah", "Emma"}},
        {{{"Abigail", 10}, {"Zoe", 10}}, -1, {"Zoe", "Abigail"}},
        {{{"Abigail", 11}, {"Zoe", 10}}, 12, {"You", "Abigail", "Zoe"}},
        {{{"émile", 5}, {"Zoe", 5}, {"emma", 5}}, 4, {"Zoe", "emma", "émile", "You"}},  // by culture, not bytes
    };
    for (const Case& c : cases) {
        testsupport::TestWorld test({.types = RegisterRankingTypes});
        for (const auto& [name, points] : c.bots) {
            RankedPlayer* p = test.World().CreateObject(name).AddComponent<RankedPlayer>();
            p->Init(name, false);
            p->SetPoints(points);
        }
        // The local player is added after the bots, so its place ahead of them at 50 points each
        // comes from the comparison and not from the order of joining.
        if (c.localPoints >= 0) {
            RankedPlayer* p = test.World().CreateObject("You").AddComponent<RankedPlayer>();
            p->Init("You", true);
            p->SetPoints(c.localPoints);
        }
        test.Frames(1);
        EXPECT_EQ(OrderProbe::Order(), c.order) << c.order.front();
    }
}

// A negative result places the first argument higher. With both local and level on points, Ana and
// Bo fall to the reversed name order, so Bo stands above Ana, and swapping the arguments must swap
// the sign.
TEST_F(RankingTest, CompareIsAConsistentOrdering) {
    RankedPlayer& a = Player("Ana", 10, true);
    RankedPlayer& b = Player("Bo", 10, true);
    RankedPlayer& c = Player("Cy", 10);
    EXPECT_EQ(Ranking::Compare(&a, &a), 0);
    // Two local players at equal points: by name, each way round, so a sort can rely on it.
    EXPECT_GT(Ranking::Compare(&a, &b), 0);
    EXPECT_LT(Ranking::Compare(&b, &a), 0);
    EXPECT_EQ(Ranking::Compare(&a, &c), -1);
    EXPECT_EQ(Ranking::Compare(&c, &a), 1);
}

TEST_F(RankingTest, PointChangesInOneFrameSortOnceAfterThePerFrameWork) {
    RankedPlayer& low = Player("Low", 10);
    Player("High", 20);
    // The probe records the order during the frame's updates, which is the one moment that shows
    // the sort has not run yet.
    OrderProbe* probe = World().CreateObject("Probe").AddComponent<OrderProbe>();
    Frame();
    EXPECT_EQ(m_changed, 1);
    // Clears the count from the first sort, so that two point changes giving one event can be told
    // from two events.
    m_changed = 0;
    low.AddPoints(5);
    low.AddPoints(10);  // 25: now first
    Frame();
    EXPECT_EQ(probe->seenDuringUpdate, (Names{"High", "Low"}));  // not yet during the frame's updates
    EXPECT_EQ(OrderProbe::Order(), (Names{"Low", "High"}));
    EXPECT_EQ(m_changed, 1);
    Frame();
    EXPECT_EQ(m_changed, 1);  // nothing changed, nothing sorted
    low.ChangeName("Renamed");
    low.Reset();
    Frame();
    EXPECT_EQ(m_changed, 1);  // neither asks for a sort
    // The new name shows without a sort because the list holds pointers to the participants; their
    // places stay as the last sort left them.
    EXPECT_EQ(OrderProbe::Order(), (Names{"Renamed", "High"}));
}

// A is listed when its component is added, so the explicit registration is a repeat and must not
// add a second entry. A second removal of B must likewise change nothing.
TEST_F(RankingTest, ParticipantsAreListedOnceAndLeaveWhenDestroyed) {
    RankedPlayer& a = Player("A", 1);
    Ranking::RegisterElement(&a);
    EXPECT_EQ(Ranking::RankedPlayers().size(), 1u);
    RankedPlayer& b = Player("B", 2);
    Ranking::DeregisterElement(&b);
    Ranking::DeregisterElement(&b);
    EXPECT_EQ(Ranking::RankedPlayers().size(), 1u);
    World().Destroy(a.GetSceneObject());
    // The frame gives the destroyed object time to go; the list is checked after it.
    Frame();
    EXPECT_TRUE(Ranking::RankedPlayers().empty());
    EXPECT_EQ(World().Report().Collect()["rankings"].dump(), "[]");
    Player("C", 7, true);
    EXPECT_EQ(World().Report().Collect()["rankings"].dump(), R"([{"name":"C","points":7,"local":true}])");
}

// The shown position is the index plus one, and the name shrinks by 2 for each place. Only the
// local player gets the grey background.
TEST_F(RankingTest, ARowShowsItsParticipantAndColoursItsPosition) {
    RankedPlayer& bot = Player("Noah", 120);
    RankedPlayer& me = Player("You", 5, true);
    auto* cell = m_test.Instantiate(ROW).GetComponent<ZDGameplay::RankingCell>();
    struct Case {
        RankedPlayer* player;
        int position;
        const char* shownPosition;
        engine::Color badge, background;
        int nameSize;
    } cases[] = {
        {&bot, 0, "1", {1, 235.0f / 255, 4.0f / 255, 1}, {0, 0, 0, 1}, 40},
        {&bot, 1, "2", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, 38},
        {&bot, 2, "3", {1, 0, 1, 1}, {0, 0, 0, 1}, 36},
        {&me, 5, "6", {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, 30},
    };
    // One cell serves each row in turn, so the size must come from the authored 40 and not from
    // the last value: position 5 gives 40 - 10 = 30, where shrinking the previous 36 would give
    // 26.
    for (const Case& c : cases) {
        cell->Init(*c.player, c.position);
        EXPECT_EQ(cell->NameText()->GetText(), c.player->Name()) << c.position;
        EXPECT_EQ(cell->PositionText()->GetText(), c.shownPosition) << c.position;
        EXPECT_EQ(cell->Icon()->GetColor(), c.badge) << c.position;
        EXPECT_EQ(cell->Background()->GetColor(), c.background) << c.position;
        EXPECT_EQ(cell->NameText()->FontSize(), c.nameSize) << c.position;
    }
    cell->Init(bot, 0);
    EXPECT_EQ(cell->PointsText()->GetText(), "120pts");
}

// Builds a board of `rows` fixed rows and one extra row. Each copy needs its own name, as the
// widget's fields refer to the rows by name.
std::string LiveBoard(int rows) {
    std::string children, names;
    for (int i = 0; i < rows; ++i) {
        std::string row = ROW;
        // The search includes the quotes, so 5 characters are replaced and "RankingCell" cannot
        // match. Each row ends in a comma because the extra row always follows.
        row.replace(row.find("\"Row\""), 5, "\"Row" + std::to_string(i) + "\"");
        children += row + ",";
        names += (i ? ", " : "") + std::string("\"Row") + std::to_string(i) + "\"";
    }
    std::string extra = ROW;
    extra.replace(extra.find("\"Row\""), 5, "\"Extra\"");
    return R"({"name": "Board", "components": [{"type": "RealTimeRankingWidget", "m_elements": [)" + names +
           R"(], "m_extraElement": "Extra"}], "children": [)" + children + extra + "]}";
}

struct BoardView {
    Names rows;      // name at each active fixed row
    std::string extra;  // "position name", or "" when hidden
};

// Takes the rows in child order and skips inactive ones, so a hidden row leaves no entry and
// `extra` stays empty when that row is hidden.
BoardView Read(engine::SceneObject& board) {
    BoardView view;
    for (engine::Transform* child : board.GetTransform().Children()) {
        auto* cell = child->GetSceneObject().GetComponent<ZDGameplay::RankingCell>();
        if (!child->GetSceneObject().ActiveSelf()) continue;
        const std::string text = cell->NameText()->GetText();
        if (child->GetSceneObject().Name() == "Extra") view.extra = cell->PositionText()->GetText() + " " + text;
        else view.rows.push_back(text);
    }
    return view;
}

TEST_F(RankingTest, TheLiveBoardShowsTheTopRowsAndTheLocalPlayerBelowThem) {
    for (int i = 0; i < 9; ++i) Player("Bot" + std::to_string(i), 100 - i);
    // Bot7 also has 93 points, but the local player wins the tie, which leaves Bot0 to Bot6 above.
    RankedPlayer& me = Player("You", 93, true);  // position 8 of 10 (seven bots above)
    engine::SceneObject& board = m_test.Instantiate(LiveBoard(3));
    Frame();
    BoardView view = Read(board);
    EXPECT_EQ(view.rows, (Names{"Bot0", "Bot1", "Bot2"}));
    EXPECT_EQ(view.extra, "8 You");
    me.SetPoints(200);
    Frame();
    view = Read(board);
    EXPECT_EQ(view.rows, (Names{"You", "Bot0", "Bot1"}));
    EXPECT_EQ(view.extra, "");  // among the fixed rows: the extra row hides
}

// The first check runs without a frame, so the board must fill itself while being instantiated.
// The later participant appears only after a frame has sorted the ranking.
TEST_F(RankingTest, ALiveBoardWithFewerParticipantsThanRowsHidesTheRest) {
    Player("Bot", 3);
    engine::SceneObject& board = m_test.Instantiate(LiveBoard(3));  // filled at once
    EXPECT_EQ(Read(board).rows, Names{"Bot"});
    Player("You", 1, true);
    Frame();
    EXPECT_EQ(Read(board).rows, (Names{"Bot", "You"}));
    EXPECT_EQ(Read(board).extra, "");
}

TEST_F(RankingTest, TheStaticBoardMakesItsRowsOnceInTheOrderOfItsFirstFrame) {
    Player("A", 1);
    RankedPlayer& b = Player("B", 2);
    // Sorts B above A before the board exists, so the board's first frame finds that order.
    Frame();
    auto board = m_test.Compile(R"({"name": "Static", "components": [{"type": "VerticalLayoutGroup"},
        {"type": "RankingWidget", "m_cellModel": "Prefabs/Showcase/RankingRow", "m_layout": "."}]})");
    engine::SceneObject& copy = World().Instantiate(*board);
    Frame();
    auto rows = copy.GetComponentsInChildren<ZDGameplay::RankingCell>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->NameText()->GetText(), "B");
    EXPECT_EQ(rows[1]->PositionText()->GetText(), "2");
    // B now ranks below A, yet the first row must still read "B".
    b.SetPoints(0);
    Frame();
    EXPECT_EQ(copy.GetComponentsInChildren<ZDGameplay::RankingCell>()[0]->NameText()->GetText(), "B");
}

}  // namespace
}  // namespace uitest
