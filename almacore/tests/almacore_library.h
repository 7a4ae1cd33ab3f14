// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The built shared library, loaded with dlopen and bound by export name as the tray
// program does. Unloading it frees its tables, so the next load starts afresh.
#include <dlfcn.h>

#include <string>

#include "almacore.h"

namespace almacore::test {

class AlmacoreLibrary {
public:
    AlmacoreLibrary() {
        handle_ = dlopen(ALMACORE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            error_ = dlerror();
            return;
        }
        bind(calculate, "cal_calculate");
        bind(getbasic, "cal_getbasic");
        bind(getevent, "cal_getevent");
        bind(getparan, "cal_getparan");
        bind(panchang, "cal_panchang");
        bind(endtimes, "cal_endtimes");
        bind(moonsun, "cal_moonsun");
    }
    ~AlmacoreLibrary() { unload(); }
    AlmacoreLibrary(const AlmacoreLibrary&) = delete;
    AlmacoreLibrary& operator=(const AlmacoreLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }

    // True when the library left the process (its tables were freed).
    bool unload() {
        if (handle_ != nullptr) dlclose(handle_);
        handle_ = nullptr;
        void* again = dlopen(ALMACORE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        if (again == nullptr) return true;
        dlclose(again);
        return false;
    }

    decltype(&cal_calculate) calculate = nullptr;
    decltype(&cal_getbasic) getbasic = nullptr;
    decltype(&cal_getevent) getevent = nullptr;
    decltype(&cal_getparan) getparan = nullptr;
    decltype(&cal_panchang) panchang = nullptr;
    decltype(&cal_endtimes) endtimes = nullptr;
    decltype(&cal_moonsun) moonsun = nullptr;

private:
    template <typename Fn>
    void bind(Fn& fn, const char* name) {
        fn = reinterpret_cast<Fn>(dlsym(handle_, name));
        if (fn == nullptr) error_ += std::string("missing ") + name + "\n";
    }

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace almacore::test
