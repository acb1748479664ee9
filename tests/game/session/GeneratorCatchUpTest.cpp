#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/session/GameManager.h"
#include "game/save/ProducibleState.h"

using namespace oatvale;

namespace {

std::vector<std::shared_ptr<ProducibleState>> Queue(std::vector<ProducibleState> states) {
    std::vector<std::shared_ptr<ProducibleState>> out;
    for (auto& s : states) out.push_back(std::make_shared<ProducibleState>(s));
    return out;
}

ProducibleState Entry(float total, bool ready, bool waiting) {
    ProducibleState s("id");
    s.Type = ProducibleItemType::Bread;
    s.TotalTime = total;
    s.IsReady = ready;
    s.IsWaiting = waiting;
    return s;
}

struct Expect {
    float total;
    bool ready;
    bool waiting;
};

void CheckQueue(const std::vector<std::shared_ptr<ProducibleState>>& q, const std::vector<Expect>& expected) {
    ASSERT_EQ(q.size(), expected.size());
    for (size_t i = 0; i < q.size(); ++i) {
        EXPECT_FLOAT_EQ(q[i]->TotalTime, expected[i].total) << "entry " << i;
        EXPECT_EQ(q[i]->IsReady, expected[i].ready) << "entry " << i;
        EXPECT_EQ(q[i]->IsWaiting, expected[i].waiting) << "entry " << i;
    }
}

const auto kSixtySeconds = [](const ProducibleState&) { return 60; };

TEST(GeneratorCatchUpTest, QueueAdvancesEntryByEntry) {
    const struct {
        const char* name;
        double offline;
        std::vector<Expect> expected;
    } cases[] = {
        // 150 s: the first finishes (50 s), the second finishes (60 s), the third runs with 40 s.
        {"150 s", 150, {{60, true, false}, {60, true, false}, {40, false, false}}},
        // Exactly enough for the first: it is ready, the next one starts at 0.
        {"50 s", 50, {{60, true, false}, {0, false, false}, {0, false, true}}},
        // Less than the first needs.
        {"20 s", 20, {{30, false, false}, {0, false, true}, {0, false, true}}},
        // A clock set back takes time off the running entry only.
        {"-100 s", -100, {{-90, false, false}, {0, false, true}, {0, false, true}}},
        // More than the whole queue needs: everything ready, nothing more.
        {"1000 s", 1000, {{60, true, false}, {60, true, false}, {60, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = Queue({Entry(10, false, false), Entry(0, false, true), Entry(0, false, true)});
        GameManager::CatchUpGeneratorQueue(q, c.offline, kSixtySeconds);
        CheckQueue(q, c.expected);
    }
}

TEST(GeneratorCatchUpTest, AllReadyQueueIsLeftAloneAndWaitingHeadStarts) {
    auto ready = Queue({Entry(60, true, false), Entry(60, true, false)});
    GameManager::CatchUpGeneratorQueue(ready, 500, kSixtySeconds);
    CheckQueue(ready, {{60, true, false}, {60, true, false}});

    // Nothing in production yet: the first waiting entry becomes the running one.
    auto waiting = Queue({Entry(60, true, false), Entry(0, false, true), Entry(0, false, true)});
    GameManager::CatchUpGeneratorQueue(waiting, 30, kSixtySeconds);
    CheckQueue(waiting, {{60, true, false}, {30, false, false}, {0, false, true}});
}

}  // namespace
