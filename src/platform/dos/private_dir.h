#pragma once
// A directory for the helper files of one job (a DOSBox run): created
// with mode 0700 so no other user can read or plant anything in it, and
// removed with everything in it when the object ends, on every path.
// Symbolic links in it are removed, never followed.
#include <string>
#include <string_view>

class TPrivateDir {
 public:
  TPrivateDir() = default;
  ~TPrivateDir();
  TPrivateDir(const TPrivateDir&) = delete;
  TPrivateDir& operator=(const TPrivateDir&) = delete;

  // Makes a new directory "varno-XXXXXX" in parent; 0 or an errno value.
  int Create(const std::string& parent);
  // Without a trailing "/"; empty before Create succeeded.
  const std::string& Path() const { return Path_; }

  // name is relative to the directory. 0 or an errno value.
  int MakeDir(const std::string& name);
  int Link(const std::string& name, const std::string& target);
  // A new file; an existing one of that name is an error (EEXIST).
  int WriteFile(const std::string& name, std::string_view bytes);
  // Removes the file or link name; no error when there is none.
  int Remove(const std::string& name);
  // Gives the file from the name to, in one step: a reader sees either
  // none or the whole file.
  int Rename(const std::string& from, const std::string& to);

 private:
  std::string Path_;
};
