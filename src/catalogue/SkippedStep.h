#pragma once

#include <exception>

namespace catalogue {

// One step of a sequence whose failing steps are skipped (the catalogue and append windows'
// loading, the catalogue's browsing): whatever the step raises is dropped and the next one runs.
template <typename F> void step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace catalogue
