/*
 * Hands out bot names by walking through two lists with one common index. The constant tables
 * below are the authored source; each World gets its own copies, which can be shuffled without
 * touching the tables. A draw picks a list, reads the entry at the index and advances it, so
 * randomness comes only from an earlier ShuffleList. Without that call the names come out in
 * authored order, starting with "Aiden".
 */
#include "ui/RandomAINameManager.h"

#include <cstdint>
#include <iterator>

#include "motion/ListExtensions.h"
#include "platform/scene/World.h"

namespace {

// Authored as such: the entries, their groups and their order are part of the game.
const char* const NAME_LIST[] = {
    // 62 English male given names, alphabetical
    "Aiden", "Alexander", "Andrew", "Anthony", "Austin", "Benjamin", "Blake", "Brandon", "Brayden", "Caleb",
    "Cameron", "Carter", "Charles", "Christopher", "Cole", "Connor", "Daniel", "David", "Dylan", "Elijah",
    "Ethan", "Evan", "Gabriel", "Gavin", "Henry", "Hunter", "Isaac", "Isaiah", "Jack", "Jacob", "James",
    "Jason", "Jayden", "John", "Jordan", "Joseph", "Joshua", "Julian", "Justin", "Kevin", "Landon", "Liam",
    "Logan", "Lucas", "Luke", "Mason", "Matthew", "Michael", "Nathan", "Nicholas", "Noah", "Oliver", "Owen",
    "Ryan", "Samuel", "Sebastian", "Thomas", "Tyler", "William", "Wyatt", "Xavier", "Zach",
    // 20 common Chinese male names ("郭峰 " carries a trailing space)
    "张伟", "王强", "李军", "刘洋", "陈杰", "杨勇", "赵磊", "黄涛", "周斌", "吴超", "徐明", "孙浩", "马俊", "朱鹏", "胡波", "郭峰 ", "何亮",
    "高飞", "林建", "罗辉",
    // 11 Japanese male given names in hiragana
    "はると", "ひろし", "たかし", "けんた", "だいき", "しょうた", "ゆうき", "りく", "そうた", "かいと", "ひかる",
    // 10 Korean male given names in Hangul
    "민준", "서준", "도윤", "예준", "시우", "하준", "주원", "지호", "지후", "준서",
    // 24 male nicknames, alphabetical
    "Baller", "Bird", "Blade", "Boss", "Bullet", "Champ", "Chief", "Cobra", "Diesel", "Duke", "Flash",
    "Ghost", "Hawk", "Iceman", "Maverick", "Ninja", "Rocket", "Shadow", "Sniper", "Tank", "Thunder", "Titan",
    "Viper", "Wiz",
    // 61 English female given names, alphabetical ("Jordan" is in both English groups)
    "Abigail", "Addison", "Alexis", "Allison", "Alyssa", "Amelia", "Anna", "Aria", "Ashley", "Aubrey",
    "Audrey", "Ava", "Brianna", "Brooke", "Chloe", "Claire", "Destiny", "Ella", "Emily", "Emma", "Evelyn",
    "Faith", "Grace", "Hailey", "Hannah", "Harper", "Isabella", "Jasmine", "Jessica", "Jordan", "Julia",
    "Kayla", "Kaylee", "Layla", "Leah", "Lily", "Lucy", "Madison", "Megan", "Mia", "Natalie", "Nora",
    "Olivia", "Paige", "Penelope", "Rachel", "Samantha", "Sarah", "Savannah", "Scarlett", "Sofia", "Sophia",
    "Stella", "Sydney", "Taylor", "Trinity", "Valentina", "Victoria", "Violet", "Willow", "Zoe",
    // 20 Chinese female names ("郭燕" twice in a row)
    "王芳", "李娜", "张敏", "刘静", "陈丽", "杨艳", "赵娟", "黄霞", "周婷", "吴雪", "徐慧", "孙颖", "马琳", "朱倩", "胡洁", "郭燕", "郭燕",
    "何欣", "高岚", "林月",
    // 11 Japanese female given names in hiragana ("ひかる" is in both Japanese groups)
    "さくら", "ゆい", "あおい", "はな", "ひな", "めい", "りこ", "ゆな", "みお", "えま", "ひかる",
    // 10 Korean female given names in Hangul
    "서연", "서윤", "지우", "서현", "하은", "하윤", "민서", "지유", "윤서", "채원",
    // 24 nicknames, alphabetical
    "Blaze", "Bubbles", "Candy", "Cherry", "Cupcake", "Diva", "Dolly", "Fairy", "Foxy", "Gem", "Honey",
    "Kitty", "Lolly", "Misty", "Pixie", "Princess", "Queenie", "Sparkle", "Starlight", "Sugar", "Sunny",
    "Sweetie", "Twinkle", "Venus",
    // two more given names
    "Manuel", "Haruto",
};

// A table of its own, not derived from the mixed one: a Latin name added there appears here only
// if it is added here too. The counts fit together like this: 255 mixed entries less 82 in
// Chinese, Japanese and Korean script leave 173, less the three omitted nicknames 170, and the 100
// handles make 270.
const char* const NAME_LIST_RESTRICTED[] = {
    // the Latin-script entries of the mixed list in its order, without "Baller", "Bird" and "Blade" (170)
    "Aiden", "Alexander", "Andrew", "Anthony", "Austin", "Benjamin", "Blake", "Brandon", "Brayden", "Caleb",
    "Cameron", "Carter", "Charles", "Christopher", "Cole", "Connor", "Daniel", "David", "Dylan", "Elijah",
    "Ethan", "Evan", "Gabriel", "Gavin", "Henry", "Hunter", "Isaac", "Isaiah", "Jack", "Jacob", "James",
    "Jason", "Jayden", "John", "Jordan", "Joseph", "Joshua", "Julian", "Justin", "Kevin", "Landon", "Liam",
    "Logan", "Lucas", "Luke", "Mason", "Matthew", "Michael", "Nathan", "Nicholas", "Noah", "Oliver", "Owen",
    "Ryan", "Samuel", "Sebastian", "Thomas", "Tyler", "William", "Wyatt", "Xavier", "Zach", "Boss", "Bullet",
    "Champ", "Chief", "Cobra", "Diesel", "Duke", "Flash", "Ghost", "Hawk", "Iceman", "Maverick", "Ninja",
    "Rocket", "Shadow", "Sniper", "Tank", "Thunder", "Titan", "Viper", "Wiz", "Abigail", "Addison", "Alexis",
    "Allison", "Alyssa", "Amelia", "Anna", "Aria", "Ashley", "Aubrey", "Audrey", "Ava", "Brianna", "Brooke",
    "Chloe", "Claire", "Destiny", "Ella", "Emily", "Emma", "Evelyn", "Faith", "Grace", "Hailey", "Hannah",
    "Harper", "Isabella", "Jasmine", "Jessica", "Jordan", "Julia", "Kayla", "Kaylee", "Layla", "Leah",
    "Lily", "Lucy", "Madison", "Megan", "Mia", "Natalie", "Nora", "Olivia", "Paige", "Penelope", "Rachel",
    "Samantha", "Sarah", "Savannah", "Scarlett", "Sofia", "Sophia", "Stella", "Sydney", "Taylor", "Trinity",
    "Valentina", "Victoria", "Violet", "Willow", "Zoe", "Blaze", "Bubbles", "Candy", "Cherry", "Cupcake",
    "Diva", "Dolly", "Fairy", "Foxy", "Gem", "Honey", "Kitty", "Lolly", "Misty", "Pixie", "Princess",
    "Queenie", "Sparkle", "Starlight", "Sugar", "Sunny", "Sweetie", "Twinkle", "Venus", "Manuel", "Haruto",
    // 100 player-style handles: "Noob," and "GG," end with a comma, "Big Cheese" has a space
    "Yeet", "Jellybean", "Potato", "Player", "xXSlayerXx", "N00bMaster", "L33t", "Pr0Gamer", "Noob,", "GG,",
    "Big Cheese", "1234", "007", "42", "9999", "2468", "Sk8rBoi", "Lol_Lol", "Toaster", "Waffles", "Pickle",
    "Nugget", "Taco", "Burrito", "Muffin", "Pancake", "Noodle", "Meatball", "Pretzel", "Donut", "Sparky99",
    "Zapper", "Zoom", "Bonk", "Derp", "Dab", "Oof", "Rekt", "Pwnd", "Lagger", "AFK", "BRB", "Camper",
    "Tryhard", "Sweaty", "Clutch", "Headshot", "Frag", "Spawn", "Respawn", "Player1", "Player2", "Guest123",
    "User42", "Anon", "Unknown", "NoName", "Nobody", "Someone", "Me", "xx_Pro_xx", "_Ninja_", "Mr.Bean",
    "Dr.Evil", "Sir_Lag", "Capt.Jack", "Lady.Bug", "#1Fan", "$wag", "@Home", "Gamer4Life", "2Fast", "4Ever",
    "Bot9000", "R2D2Fan", "C4", "B4U", "M8", "H4ck3r", "N1nja", "Wombat", "Llama", "Alpaca", "Panda",
    "Koala", "Sloth", "Otter", "Penguin", "Hamster", "Gecko", "Cactus", "Banana", "Coconut", "Mango", "Kiwi",
    "Peanut", "Biscuit", "Cookie", "Cupcake99", "Marshmallow",
};

// Guards the table against slips in editing. If a comma between two names is lost, C++ joins the
// neighbouring literals into one string, the count drops to 254 and the build stops here. Adding
// or removing a name on purpose means changing the constant in the header as well.
static_assert(std::size(NAME_LIST) == RandomAINameManager::NAME_LIST_SIZE);
static_assert(std::size(NAME_LIST_RESTRICTED) == RandomAINameManager::NAME_LIST_RESTRICTED_SIZE);

}  // namespace

// Copies both tables into vectors of strings, since shuffling reorders the elements. The tables
// stay as authored, so a newly built NameLists begins in that order with the index at 0.
RandomAINameManager::NameLists::NameLists()
    : m_nameList(std::begin(NAME_LIST), std::end(NAME_LIST)),
      m_nameListRestricted(std::begin(NAME_LIST_RESTRICTED), std::end(NAME_LIST_RESTRICTED)) {}

RandomAINameManager::NameLists& RandomAINameManager::Lists() {
    // Looked up on every call because the lists belong to the current World; a reference kept from
    // an earlier World would not follow the change.
    return engine::World::Current().Services().Get<NameLists>();
}

void RandomAINameManager::ShuffleList(int newSeed) {
    // Zero or a negative seed leaves the random source where it stands. A positive one restarts
    // the source that other users share, so their following numbers change too.
    if (newSeed > 0) engine::World::Current().GetRandom().Reseed(static_cast<uint32_t>(newSeed));
    NameLists& lists = Lists();
    // Both shuffles draw from the same sequence, so swapping these two lines would give different
    // orders for the same seed. They work on the present order, not the authored one: a second
    // call goes on from what the first left behind.
    ListExtensions::Shuffle(&lists.m_nameList);
    ListExtensions::Shuffle(&lists.m_nameListRestricted);
}

std::string RandomAINameManager::GetRandomName() {
    NameLists& lists = Lists();
    // Moves the index for the restricted list as well. Starting from 0, a draw here takes mixed
    // entry 0, and a restricted draw after it takes restricted entry 1, not 0.
    return Draw(lists, lists.m_nameList);
}

std::string RandomAINameManager::GetRandomNameRestricted() {
    NameLists& lists = Lists();
    return Draw(lists, lists.m_nameListRestricted);
}

// The list must not be empty, as its size is the divisor below; the two lists start with 255 and
// 270 entries and shuffling keeps their sizes. The name is returned as a copy, so a later shuffle
// does not alter it. Names are not checked for repeats: "Jordan" stands twice in each list and can
// come up twice in one pass.
std::string RandomAINameManager::Draw(NameLists& lists, const std::vector<std::string>& list) {
    const int count = static_cast<int>(list.size());
    // The remainder matters when restricted draws have carried the index past the mixed list. At
    // index 260 a mixed draw reads 260 % 255 = 5, "Benjamin" in the authored order.
    std::string name = list[static_cast<size_t>(lists.m_currentIndex % count)];
    ++lists.m_currentIndex;
    // The limit is that of the list just read. In the example the index becomes 261, which is not
    // below 255, so the next draw starts at 0; a restricted draw at 260 would have left 261
    // standing.
    if (lists.m_currentIndex >= count) lists.m_currentIndex = 0;
    return name;
}
