/*
 * The first change to a name records its value, or nullopt if it was unset, and the destructor
 * walks that map to undo the changes.
 */
#pragma once
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets or clears environment variables and puts the old values back.
class TEnvGuard {
 public:
  ~TEnvGuard() {
    for (const auto& [name, value] : Saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const std::string& value) {
    Save(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Save(name);
    unsetenv(name.c_str());
  }

 private:
  void Save(const std::string& name) {
    // A second change must keep the first entry, or the destructor would restore the guard's own
    // value.
    if (Saved_.count(name)) return;
    const char* value = getenv(name.c_str());
    Saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> Saved_;
};
