#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// A facility of the device (files, helper programs, advertisements, notifications) that the
// platform installs once at start and the game reaches through its interface. Service derives
// from InstalledService<Service> and names itself in kInstalledName for the error.
template <class Service>
class InstalledService {
public:
    // Throws std::logic_error when nothing is installed.
    static Service& Current() {
        if (!current_) throw std::logic_error(std::string("No ") + Service::kInstalledName + " is installed");
        return *current_;
    }
    static bool IsInstalled() { return current_ != nullptr; }
    // Replaces the installed one (nullptr uninstalls it). The old one goes first, so its worker
    // threads are gone before the new one starts.
    static void Install(std::unique_ptr<Service> service) {
        current_.reset();
        current_ = std::move(service);
    }

private:
    static inline std::unique_ptr<Service> current_;
};

}  // namespace engine
