/*
 * Holds the process's one notification service.
 */
#include "engine/notifications/LocalNotificationService.h"

#include <stdexcept>

namespace engine {

LocalNotificationService& LocalNotificationService::Current() {
    if (!current_) throw std::logic_error("No local-notification service is installed");
    return *current_;
}

void LocalNotificationService::Install(std::unique_ptr<LocalNotificationService> service) {
    // Cleared first, so the old service's destructor finds none installed instead of its
    // replacement.
    current_.reset();
    current_ = std::move(service);
}

}  // namespace engine
