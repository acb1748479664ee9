/*
 * Drives the notification manager against two kinds of service. A fake one records channels and
 * requests, for checking wording, times and merging; the desktop one keeps its list in a file in a
 * per-test folder and, when asked to show notifications, runs a recorder in place of notify-send.
 * The manager passes requests to whichever service is installed, so a test installs its own first.
 * Service, clock and language are shared by the process: the fixture starts the clock and sets
 * English before each test, and removes the service afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/MainThreadQueue.h"
#include "engine/WallClock.h"
#include "engine/notifications/LocalNotificationService.h"
#include "engine/platform/ProcessLauncher.h"
#include "game/services/EnglishStringCollection.h"
#include "game/services/LanguageManager.h"
#include "game/services/RussianStringCollection.h"
#include "game/services/notifications/DesktopNotificationService.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/notifications/NotifySendCommand.h"

using namespace oatvale;

namespace {

// The expected fire times are counted from this moment.
const engine::DateTime kStart = engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0);

// Production components as the notification manager sees them: the item kind and the reduced time.
struct PropertyProducible {
    // A data member here and a method in AccessorProducible: the manager's request has to accept
    // both shapes. Without a value there is no item to name.
    std::optional<ProducibleItemType> ProducibleType;
    float timeToProduce = 0;
    float multiplier = 0;
    // The multiplier is the share taken off: 600 seconds at 0.2 is 600 - 120 = 480.
    float TimeToProduce() const { return timeToProduce - timeToProduce * multiplier; }
};
struct AccessorProducible {
    ProducibleItemType type;
    std::optional<ProducibleItemType> ProducibleType() const { return type; }
    float TimeToProduce() const { return 60; }
};

// Records what the manager asks of the device's service.
class FakeService : public engine::LocalNotificationService {
public:
    void RegisterChannel(const engine::NotificationChannel& channel) override { channels.push_back(channel); }
    int SendNotification(const engine::LocalNotification& notification, const std::string& channelId) override {
        // Ids start at 1. The size is read before the entry is added, and the size returned
        // afterwards is the same number.
        sent.push_back({static_cast<int>(sent.size()) + 1, channelId, notification, false});
        return static_cast<int>(sent.size());
    }
    // Only counts; sent keeps its entries, so a test can look at requests and cancellations
    // separately.
    void CancelAllNotifications() override { ++cancels; }
    std::vector<engine::ScheduledNotification> Notifications() override { return sent; }

    std::vector<engine::NotificationChannel> channels;
    std::vector<engine::ScheduledNotification> sent;
    int cancels = 0;
};

class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() /
              ("oatvale-notifications-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::WallClock::Start(engine::WallClock::Mode::GameTime, kStart);
        LanguageManager::SetStringCollection(std::make_unique<EnglishStringCollection>());
    }
    void TearDown() override {
        // The service goes first because the desktop one keeps its file in the folder removed
        // next.
        engine::LocalNotificationService::Install(nullptr);
        std::filesystem::remove_all(dir);
        engine::MainThreadQueue::Drain();
        // Some tests switch to Russian, and the collection would otherwise stay active for
        // whatever runs next.
        LanguageManager::SetStringCollection(std::make_unique<EnglishStringCollection>());
    }

    // Installs a desktop service on this test's file. Calling it again replaces the service but
    // not the file, which is how the tests imitate a new run of the game. The installed service
    // owns the object, so the returned pointer is good only until the next Install.
    DesktopNotificationService* InstallDesktop(DesktopNotificationService::Options o = {}) {
        // Overrides a path given in the options, so a test cannot write outside its own folder.
        o.storePath = StorePath();
        auto service = std::make_unique<DesktopNotificationService>(std::move(o));
        auto* raw = service.get();
        engine::LocalNotificationService::Install(std::move(service));
        return raw;
    }
    std::string StorePath() const { return (dir / DesktopNotificationService::kFileName).string(); }

    std::filesystem::path dir;
};

TEST_F(NotificationManagerTest, ChannelIsRegisteredOnceWithTheGamesAttributes) {
    auto fake = std::make_unique<FakeService>();
    // Taken before the move, which leaves fake empty; the pointer is used as long as this service
    // stays installed.
    FakeService* service = fake.get();
    engine::LocalNotificationService::Install(std::move(fake));

    // The first contact with the service may be a cancellation, and the channel is registered then
    // too; the request that follows must not register it again.
    NotificationManager::CancelAllNotifications();
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Egg, 30);
    ASSERT_EQ(service->channels.size(), 1u);
    const auto& c = service->channels[0];
    EXPECT_EQ(c.Id, "OatvaleChannel");
    EXPECT_EQ(c.Name, "Oatvale Channel");
    EXPECT_EQ(c.Description, "Generic notifications");
    EXPECT_EQ(c.ChannelImportance, engine::NotificationChannel::Importance::High);
    EXPECT_FALSE(c.CanBypassDnd);
    EXPECT_FALSE(c.CanShowBadge);
    EXPECT_TRUE(c.EnableLights);
    EXPECT_TRUE(c.EnableVibration);
    EXPECT_EQ(c.VibrationPattern, std::vector<long>({200}));
    EXPECT_EQ(c.Visibility, engine::NotificationChannel::LockScreenVisibility::Public);

    EXPECT_EQ(service->cancels, 1);
    ASSERT_EQ(service->sent.size(), 1u);
    const auto& n = service->sent[0];
    EXPECT_EQ(n.ChannelId, "OatvaleChannel");
    EXPECT_EQ(n.Notification.SmallIcon, "app_icons");
    EXPECT_EQ(n.Notification.LargeIcon, "app_iconl");
    EXPECT_EQ(n.Notification.TextStyle, engine::LocalNotification::Style::BigText);

    // A new service (a new run) gets the channel again.
    auto next = std::make_unique<FakeService>();
    FakeService* second = next.get();
    engine::LocalNotificationService::Install(std::move(next));
    // Registration has to be remembered for each service and not once for the process, or this
    // second service would have no channel.
    NotificationManager::CancelAllNotifications();
    EXPECT_EQ(second->channels.size(), 1u);
}

TEST_F(NotificationManagerTest, FiresOneFullReducedProductionTimeAfterTheRequest) {
    InstallDesktop();
    // Half-way through its production: the time already spent does not count.
    PropertyProducible improved{ProducibleItemType::Corn, 600, 0.2f};
    // The reduced time is 480 seconds, so it fires at 10:08:00.
    NotificationManager::RequestNotificationForProducibleReady(improved);
    // Moves the clock to 10:00:30, which shows that each request counts from its own moment: the
    // pie's 60 seconds end at 10:01:30.
    engine::WallClock::Shift(30);
    AccessorProducible pie{ProducibleItemType::ApplePie};
    NotificationManager::RequestNotificationForProducibleReady(pie);
    PropertyProducible untyped{std::nullopt, 120, 0};
    NotificationManager::RequestNotificationForProducibleReady(untyped);  // nothing to announce

    const auto all = NotificationManager::ScheduledNotifications();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Notification.Title, "Time to collect!");
    EXPECT_EQ(all[0].Notification.Text, "Corn is ready. Collect it now to protect from slimes!");
    EXPECT_EQ(all[0].Notification.FireTime.ToString(), "2026-01-01T10:08:00.0000000");
    EXPECT_EQ(all[1].Notification.Text,
              LanguageManager::GetProducibleName("ApplePie") + EnglishStringCollection().IsReadyCollectIt());
    EXPECT_EQ(all[1].Notification.FireTime.ToString(), "2026-01-01T10:01:30.0000000");
}

// Ten minutes before the battle and at its start, in the player's language; a battle nearer than
// ten minutes has only the second, and one already due none.
TEST_F(NotificationManagerTest, TheNextBattleIsAnnouncedTenMinutesAheadAndAsItStarts) {
    struct Case {
        float timeTillBattle;
        std::vector<std::string> fireTimes;
    };
    // For 3600 seconds the battle starts at 11:00 and the warning comes 600 seconds earlier, at
    // 10:50. For 300 seconds the warning would fall at 09:55, already past, so only the start
    // remains. At zero or below nothing is sent.
    const Case cases[] = {{3600, {"2026-01-01T10:50:00.0000000", "2026-01-01T11:00:00.0000000"}},
                          {300, {"2026-01-01T10:05:00.0000000"}},
                          {0, {}},
                          {-40, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeTillBattle);
        auto fake = std::make_unique<FakeService>();
        FakeService* service = fake.get();
        engine::LocalNotificationService::Install(std::move(fake));
        NotificationManager::RequestBattleWarnings(c.timeTillBattle);
        // Must stop the test on a mismatch, since the loop indexes sent by the expected count.
        ASSERT_EQ(service->sent.size(), c.fireTimes.size());
        for (size_t i = 0; i < c.fireTimes.size(); ++i) {
            const engine::LocalNotification& n = service->sent[i].Notification;
            EXPECT_EQ(n.Title, "Slimes are coming!");
            EXPECT_EQ(n.FireTime.ToString(), c.fireTimes[i]);
            EXPECT_EQ(service->sent[i].ChannelId, NotificationManager::kChannelId);
        }
        // With two notifications the order matters: the warning is sent first, then the start.
        if (c.fireTimes.size() == 2) {
            EXPECT_EQ(service->sent[0].Notification.Text, EnglishStringCollection().BattleInTenMinutes());
            EXPECT_EQ(service->sent[1].Notification.Text, EnglishStringCollection().BattleHasBegun());
        }
    }
    auto fake = std::make_unique<FakeService>();
    FakeService* service = fake.get();
    engine::LocalNotificationService::Install(std::move(fake));
    LanguageManager::SetStringCollection(std::make_unique<RussianStringCollection>());
    // Sixty seconds is less than the ten-minute lead, so a single notification is expected.
    NotificationManager::RequestBattleWarnings(60);
    ASSERT_EQ(service->sent.size(), 1u);
    EXPECT_EQ(service->sent[0].Notification.Title, "Слизни наступают!");
    EXPECT_EQ(service->sent[0].Notification.Text, RussianStringCollection().BattleHasBegun());
}

TEST_F(NotificationManagerTest, ABatchMergesTheSameItemDueWithinAMinute) {
    auto fake = std::make_unique<FakeService>();
    FakeService* service = fake.get();
    engine::LocalNotificationService::Install(std::move(fake));
    const std::string ready = "is ready. Collect it now to protect from slimes!";
    NotificationManager::BeginBatch();
    // These five and the one at 150 form a group that opens at 120. The request at 180 is exactly
    // 60 seconds after the opening, and that already starts a new group, so the limit is less than
    // a minute.
    for (int i = 0; i < 5; ++i) NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Corn, 120);
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Corn, 150);   // same minute
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Corn, 180);   // a minute apart
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Carrot, 130);  // another item
    EXPECT_TRUE(service->sent.empty()) << "held back until the batch is sent";
    NotificationManager::SendBatch();

    // Sent in order of fire time, not of request: the carrot at 130 was asked for last but goes
    // out before the corn at 180.
    ASSERT_EQ(service->sent.size(), 3u);
    // The count is 5 + 1. A group of one, like the carrot below, carries no count at all.
    EXPECT_EQ(service->sent[0].Notification.Text, "Corn x6 " + ready);
    // The merged notification fires at the earliest time in its group, not at 150.
    EXPECT_EQ(service->sent[0].Notification.FireTime, kStart.AddSeconds(120));
    EXPECT_EQ(service->sent[1].Notification.Text, "Carrot " + ready);
    EXPECT_EQ(service->sent[2].Notification.Text, "Corn " + ready);
    EXPECT_EQ(service->sent[2].Notification.FireTime, kStart.AddSeconds(180));

    // Outside a batch every request goes out at once, as before.
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Corn, 120);
    // The same item at the same time as the merged group still goes out as a notification of its
    // own, making 3 + 1.
    EXPECT_EQ(service->sent.size(), 4u);
}

TEST_F(NotificationManagerTest, TextsFollowTheActiveLanguage) {
    InstallDesktop();
    LanguageManager::SetStringCollection(std::make_unique<RussianStringCollection>());
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Corn, 120);
    const RussianStringCollection ru;
    const auto all = NotificationManager::ScheduledNotifications();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Notification.Title, ru.TimeToCollect());
    // The Russian name ends without a space and the ready text begins with one, so the two join
    // correctly as they are.
    EXPECT_EQ(all[0].Notification.Text, LanguageManager::GetProducibleName("Corn", ru) + ru.IsReadyCollectIt());

    // A Russian name brings no space of its own: the count still stands apart from both sides.
    auto fake = std::make_unique<FakeService>();
    FakeService* service = fake.get();
    engine::LocalNotificationService::Install(std::move(fake));
    NotificationManager::BeginBatch();
    for (int i = 0; i < 2; ++i) NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Bread, 60);
    NotificationManager::SendBatch();
    ASSERT_EQ(service->sent.size(), 1u);
    // In English the space before the count can come from the name, "Corn ". Here it has to be
    // added, and the one after the count comes from the text, without doubling.
    EXPECT_EQ(service->sent[0].Notification.Text, "Хлеб x2 - можно собирать, пока слизни не уничтожили!");
}

TEST_F(NotificationManagerTest, NotificationsOutliveTheProcessUntilCancelled) {
    InstallDesktop();
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Milk, 300);
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Pear, 900);

    InstallDesktop();  // the next run reads them back
    auto all = NotificationManager::ScheduledNotifications();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Notification.Text, "Milk is ready. Collect it now to protect from slimes!");
    EXPECT_EQ(all[1].Notification.FireTime.ToString(), "2026-01-01T10:15:00.0000000");
    // Ids must differ, also after being read back from the file.
    EXPECT_NE(all[0].Id, all[1].Id);

    // A request after the reload adds to the restored list instead of replacing it: 2 + 1.
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Egg, 60);
    EXPECT_EQ(NotificationManager::ScheduledNotifications().size(), 3u);
    NotificationManager::CancelAllNotifications();
    EXPECT_TRUE(NotificationManager::ScheduledNotifications().empty());
    // Reads the file again, since an empty list in memory would not show that the file was
    // emptied.
    InstallDesktop();
    EXPECT_TRUE(NotificationManager::ScheduledNotifications().empty()) << "cancelling is saved too";
}

TEST_F(NotificationManagerTest, CorruptFileIsAnEmptyListAndIsReplaced) {
    // Breaks off in the middle of an entry, so the file is not valid JSON.
    std::ofstream(StorePath()) << "{\"notifications\": [ {\"id\": 1, \"title\": ";
    InstallDesktop();
    EXPECT_TRUE(NotificationManager::ScheduledNotifications().empty());
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Wheat, 60);
    // A fresh read from disk: finding one entry shows that the request replaced the broken text
    // with a readable list.
    InstallDesktop();
    EXPECT_EQ(NotificationManager::ScheduledNotifications().size(), 1u);
}

// The desktop presenter, with notify-send replaced by a recorder.
class Recorder {
public:
    // Locked because the service may run commands on a thread of its own while the test reads the
    // list. The answer for notify-send stands for its printed id, and the service has to get 17
    // out of the text, line end included; other commands print nothing.
    std::optional<std::string> Run(const std::vector<std::string>& argv) {
        std::lock_guard lock(mutex);
        calls.push_back(argv);
        return argv.front() == "notify-send" ? std::optional<std::string>("17\n") : std::optional<std::string>("");
    }
    // Returns a copy made under the lock, so the caller can go through it while more calls arrive.
    std::vector<std::vector<std::string>> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }

private:
    std::mutex mutex;
    std::vector<std::vector<std::string>> calls;
};

// Waits for a condition that another thread brings about, and gives up with false after three
// seconds. It uses the steady clock, so the game clock set by the fixture has no part in the
// limit.
template <class Pred>
bool Eventually(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        // Work handed to the main thread takes effect only when the queue is drained, and no game
        // loop does that here. The condition is tested after it, to see the newest state.
        engine::MainThreadQueue::Drain();
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(NotificationManagerTest, DueNotificationsAreShownOnTheDesktopOnlyInTheBackground) {
    // Shared, not captured by reference: the service still holds the two functions until TearDown
    // removes it, and by then this test's local variables are gone.
    auto recorder = std::make_shared<Recorder>();
    auto background = std::make_shared<std::atomic<bool>>(false);
    DesktopNotificationService::Options o;
    o.showOnDesktop = true;
    o.launcher = [recorder](const std::vector<std::string>& argv) { return recorder->Run(argv); };
    o.inBackground = [background] { return background->load(); };
    o.pollInterval = std::chrono::milliseconds(5);
    InstallDesktop(o);

    // Due after 50 milliseconds, while the carrot an hour away stays pending throughout the test.
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Corn, 0.05f);
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Carrot, 3600);
    // Long enough for the corn to fall due and for many polls of 5 milliseconds to pass it by in
    // the foreground.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(recorder->Calls().empty()) << "nothing pops up while the game is in front";

    background->store(true);
    // The notification held back in the foreground is not lost; it appears once the game is in the
    // background.
    ASSERT_TRUE(Eventually([&] { return recorder->Calls().size() == 1; }));
    // Leaves time for further polls, which would bring a second call if a shown notification were
    // shown again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto calls = recorder->Calls();
    ASSERT_EQ(calls.size(), 1u) << "only the due one, once";
    EXPECT_EQ(calls[0], NotifySendCommand::Show(NotificationManager::ScheduledNotifications()[0].Notification,
                                                nullptr));
    // The flag may be set later than the command is recorded, so it gets a wait of its own.
    ASSERT_TRUE(Eventually([] { return NotificationManager::ScheduledNotifications()[0].Shown; }));
    EXPECT_FALSE(NotificationManager::ScheduledNotifications()[1].Shown);

    // Coming back removes the shown one from the desktop as well as the pending one.
    NotificationManager::CancelAllNotifications();
    EXPECT_TRUE(NotificationManager::ScheduledNotifications().empty());
    // The list is empty at once, but the closing command may run later and is waited for.
    ASSERT_TRUE(Eventually([&] { return recorder->Calls().size() == 2; }));
    // The 17 is the number the recorder printed for the first command, so the service must have
    // kept it with the notification.
    EXPECT_EQ(recorder->Calls()[1], NotifySendCommand::Close(17));
}

// The device's launcher, for a service given none of its own.
class InstalledRecorder final : public engine::ProcessLauncher {
public:
    explicit InstalledRecorder(std::shared_ptr<Recorder> recorder) : recorder_(std::move(recorder)) {}
    std::optional<std::string> Run(const std::vector<std::string>& argv) override { return recorder_->Run(argv); }

private:
    // Shared with the test, which goes on reading the calls after the launcher has been handed
    // over to ProcessLauncher::Install.
    std::shared_ptr<Recorder> recorder_;
};

TEST_F(NotificationManagerTest, ShowingOnTheDesktopUsesTheInstalledLauncherAndFailsAtStartWithoutOne) {
    DesktopNotificationService::Options o;
    o.showOnDesktop = true;
    o.inBackground = [] { return true; };
    o.pollInterval = std::chrono::milliseconds(5);
    // With no launcher here and none in the options there is nothing to run notify-send with. That
    // must come out when the service is set up, not when the first notification falls due.
    engine::ProcessLauncher::Install(nullptr);
    EXPECT_THROW(InstallDesktop(o), std::logic_error);

    auto recorder = std::make_shared<Recorder>();
    engine::ProcessLauncher::Install(std::make_unique<InstalledRecorder>(recorder));
    // The same options work the second time because InstallDesktop takes its own copy of them.
    InstallDesktop(o);
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Corn, 0.05f);
    ASSERT_TRUE(Eventually([&] { return recorder->Calls().size() == 1; }));
    EXPECT_EQ(recorder->Calls()[0].front(), "notify-send");
    engine::LocalNotificationService::Install(nullptr);  // its presenter stops before the launcher goes
    engine::ProcessLauncher::Install(nullptr);
}

}  // namespace
