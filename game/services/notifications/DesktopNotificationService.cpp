/*
 * Keeps scheduled notifications in a JSON-backed list and lets one presenter thread turn the due
 * ones into desktop pop-ups through a helper program. Calls that send, cancel or list take mutex_,
 * load the store if needed, change contents_ and due_ together, save, and wake the presenter. The
 * presenter copies what it needs, runs the helper with the lock released, then looks its entry up
 * again by id. It leaves file writes to the main thread by posting them there.
 */
#include "game/services/notifications/DesktopNotificationService.h"

#include <algorithm>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlatformServices.h"
#include "engine/WallClock.h"
#include "engine/platform/ProcessLauncher.h"
#include "game/services/notifications/NotifySendCommand.h"

namespace oatvale {

DesktopNotificationService::Options DesktopNotificationService::DefaultOptions() {
    Options o;
    o.showOnDesktop = engine::WallClock::CurrentMode() == engine::WallClock::Mode::RealTime;
    return o;
}

// The thread starts last because its loop calls options_.launcher and options_.inBackground, which
// must be filled in by then. A launcher given by the caller is kept, and without showOnDesktop
// there is no thread.
DesktopNotificationService::DesktopNotificationService(Options options)
    : options_(std::move(options)), life_(std::make_shared<char>(0)) {
    if (!options_.launcher && options_.showOnDesktop) {
        // Asked here, so a run that shows notifications without a launcher fails at start.
        (void)engine::ProcessLauncher::Current();
        options_.launcher = [](const std::vector<std::string>& argv) {
            return engine::ProcessLauncher::Current().Run(argv);
        };
    }
    if (!options_.inBackground) options_.inBackground = &engine::Engine::IsApplicationPaused;
    if (options_.showOnDesktop) presenter_ = std::thread([this] { PresenterLoop(); });
}

// Resetting life_ first turns save tasks still queued on the main thread into no-ops. The join
// must finish before the members go, since the loop uses them, so a helper that is still running
// delays destruction.
DesktopNotificationService::~DesktopNotificationService() {
    life_.reset();
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the presenter cannot check the flag, miss the wake-up and then
        // sleep for a whole poll interval.
        stopping_ = true;
    }
    wake_.notify_all();
    if (presenter_.joinable()) presenter_.join();
}

void DesktopNotificationService::EnsureLoaded() {
    if (loaded_) return;
    const std::string path = !options_.storePath.empty()
                                 ? options_.storePath
                                 : (std::filesystem::path(engine::PlatformServices::DataFolder()) / kFileName).string();
    store_.emplace(path);
    contents_ = store_->Load();
    // Only pending entries get a due time, so those shown in an earlier run are not shown again.
    // Entries whose fire time passed while the game was closed become due at once.
    for (const auto& entry : contents_.entries)
        if (!entry.notification.Shown) due_[entry.notification.Id] = DueFor(entry.notification.Notification.FireTime);
    loaded_ = true;
    wake_.notify_all();
}

void DesktopNotificationService::Persist() {
    if (store_) store_->Save(contents_);
}

// The presenter waits on the steady clock, so the wall clock is read here, on the main thread only.
DesktopNotificationService::SteadyTime DesktopNotificationService::DueFor(const engine::DateTime& fireTime) {
    // A fire time 90 seconds ahead becomes steady now plus 90 s; one 30 seconds in the past is
    // clamped to 0 and is due immediately.
    const double seconds = std::max(0.0, fireTime.SecondsSince(engine::WallClock::Now()));
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Channels live in memory only, so this needs no loaded store. A stored notification whose channel
// has not been registered in this run is shown without one.
void DesktopNotificationService::RegisterChannel(const engine::NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    channels_[channel.Id] = channel;
}

// Needs the store loaded first, otherwise the load would overwrite the new entry and its id.
// Saving and waking are left to the caller, so a group can share one write.
int DesktopNotificationService::Add(const engine::LocalNotification& notification, const std::string& channelId) {
    NotificationStore::Entry entry;
    entry.notification.Id = contents_.nextId++;
    entry.notification.ChannelId = channelId;
    entry.notification.Notification = notification;
    due_[entry.notification.Id] = DueFor(notification.FireTime);
    contents_.entries.push_back(entry);
    return entry.notification.Id;
}

int DesktopNotificationService::SendNotification(const engine::LocalNotification& notification,
                                                 const std::string& channelId) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    const int id = Add(notification, channelId);
    Persist();
    wake_.notify_all();
    return id;
}

void DesktopNotificationService::SendNotifications(const std::vector<engine::LocalNotification>& notifications,
                                                   const std::string& channelId) {
    // An empty list returns before the store is loaded or written.
    if (notifications.empty()) return;
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    for (const engine::LocalNotification& n : notifications) Add(n, channelId);
    Persist();
    wake_.notify_all();
}

void DesktopNotificationService::CancelAllNotifications() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    // Closing is queued for the presenter, which would be the only one to drain the list. Ids read
    // back from the file count too, so pop-ups of an earlier run are closed as well.
    if (options_.showOnDesktop)
        for (const auto& entry : contents_.entries)
            if (entry.notification.Shown && entry.desktopId != 0) toClose_.push_back(entry.desktopId);
    // Only the entries go; nextId keeps counting. The presenter may be showing a cancelled
    // notification right now, and a reused id would make it mark a new one as shown.
    contents_.entries.clear();
    due_.clear();
    Persist();
    wake_.notify_all();
}

std::vector<engine::ScheduledNotification> DesktopNotificationService::Notifications() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    std::vector<engine::ScheduledNotification> out;
    out.reserve(contents_.entries.size());
    for (const auto& entry : contents_.entries) out.push_back(entry.notification);
    return out;
}

// Each pass does one thing: close queued pop-ups, show one due notification, or wait. Starting
// over after each step rechecks stopping_ and picks up changes made while the lock was released.
void DesktopNotificationService::PresenterLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!toClose_.empty()) {
            const std::vector<uint32_t> ids = std::move(toClose_);
            toClose_.clear();
            // The helper runs without the lock, so main-thread calls are not held up by an
            // external program.
            lock.unlock();
            for (const uint32_t id : ids) options_.launcher(NotifySendCommand::Close(id));
            lock.lock();
            continue;
        }
        NotificationStore::Entry* dueEntry = nullptr;
        // The presenter waits for the main thread to load the store. inBackground is called with
        // mutex_ held, so it must not call back into this service. Notifications that fall due in
        // the foreground stay in due_ and are shown once the game goes to the background.
        if (loaded_ && options_.inBackground()) {
            const auto now = std::chrono::steady_clock::now();
            for (auto& entry : contents_.entries) {
                const auto due = due_.find(entry.notification.Id);
                if (!entry.notification.Shown && due != due_.end() && due->second <= now) {
                    dueEntry = &entry;
                    break;
                }
            }
        }
        if (!dueEntry) {
            // The timeout is needed because neither a due time passing nor the game going to the
            // background signals wake_. With the default interval a pop-up may come about half a
            // second late.
            wake_.wait_for(lock, options_.pollInterval);
            continue;
        }

        const int id = dueEntry->notification.Id;
        // Copies are taken because a send or cancel may reallocate or clear the entries while the
        // lock is released, leaving dueEntry dangling.
        const engine::LocalNotification notification = dueEntry->notification.Notification;
        const auto channel = channels_.find(dueEntry->notification.ChannelId);
        const std::optional<engine::NotificationChannel> channelCopy =
            channel != channels_.end() ? std::optional(channel->second) : std::nullopt;
        due_.erase(id);  // one attempt: a missing notify-send must not be retried forever
        lock.unlock();
        const auto output = options_.launcher(NotifySendCommand::Show(notification, channelCopy ? &*channelCopy : nullptr));
        const std::optional<uint32_t> desktopId = output ? NotifySendCommand::ParseId(*output) : std::nullopt;
        lock.lock();

        const auto it = std::find_if(contents_.entries.begin(), contents_.entries.end(),
                                     [id](const NotificationStore::Entry& e) { return e.notification.Id == id; });
        if (it == contents_.entries.end()) {
            // Cancelled while it was being shown.
            if (desktopId) toClose_.push_back(*desktopId);
            continue;
        }
        // Set even when the helper gave no output, so a failed attempt is not repeated after a
        // restart either. The desktop id is then 0, which CancelAllNotifications skips.
        it->notification.Shown = true;
        it->desktopId = desktopId.value_or(0);
        // The file is written on the main thread, like every other change.
        engine::MainThreadQueue::Post([this, life = std::weak_ptr<const void>(life_)] {
            if (life.expired()) return;
            std::lock_guard guard(mutex_);
            Persist();
        });
    }
}

}  // namespace oatvale
