#pragma once
#include <initializer_list>
#include <string>

namespace hm::platform {

// A system library opened when the game first needs it instead of by the loader before `main`, so
// start-up does not pay for libraries (and the libraries they bring) that most runs never call.
// Opened libraries stay loaded until the process ends.
class SharedLibrary {
  public:
    // The first of `names` (file names the loader looks up, e.g. "libcurl.so.4") that opens; with
    // none, an invalid library whose `error()` says why the last one failed.
    static SharedLibrary open(std::initializer_list<const char*> names);

    bool valid() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Points `function` at the library's symbol `name`; false (and `error()` says which) when missing.
    template <class Function>
    bool bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

  private:
    void* symbol(const char* name);
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace hm::platform
