// The state file of a --keep run on disk: where it lives, the lock that lets one
// program at a time write it, reading it back with bad files moved aside, and
// its atomic replacement after every change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "control/kept_state.hpp"

namespace morvante {

// The calls by which the store reaches the disk, as a table a test can swap:
// programs/file_calls.hpp on POSIX, programs/windows_file_calls.hpp on Windows.
struct FileCalls;
const FileCalls& systemFileCalls();

// $XDG_STATE_HOME/morvante/state, or ~/.local/state/morvante/state; empty when
// neither that variable nor a home folder is there.
std::string defaultStatePath();

class StateStore final : public StateKeeper {
 public:
  // Takes the lock and reads the file at path. With createFolder, the folder is
  // made (0700) where it is missing, the folder above it too. An empty path (no
  // place for the state) keeps nothing and says so. Where the folder cannot be
  // written (a read-only file system), a good state is still read, to start
  // from, and nothing is kept. Every call that reaches the disk goes by `calls`.
  StateStore(const std::string& path, bool createFolder, const FileCalls& calls = systemFileCalls());
  ~StateStore() override;
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  // This run writes the file: the lock is ours and nothing stands in the way.
  bool keeping() const { return keeping_; }
  // The state read back, when there was a good one.
  const std::optional<KeptState>& loaded() const { return loaded_; }
  // One line each, for the user: a bad file moved aside, the state in use, a
  // save that failed.
  const std::vector<std::string>& messages() const { return messages_; }

  // What runProgram needs: this store as the keeper and the state to start from,
  // or, when the run may not write, neither.
  KeepOptions options();

  void keep(const KeptState& kept) override;
  bool finish(const KeptState& kept) override;

 private:
  void load();
  // The text read from the file: the state when it parses, otherwise moved
  // aside with what is wrong.
  void take(const std::string& text);
  // The folder cannot be written (why): a good state is read to start from,
  // no lock is taken and nothing is kept.
  void readOnly(const std::string& why);
  void moveAside(const std::string& why);
  // The platform's part of moving aside: whether a name in the folder is
  // free, and a move to it that never replaces a file; empty when done,
  // otherwise why not.
  bool nameIsFree(const std::string& name) const;
  std::string moveTo(const std::string& name);
  // '/', or '\\' on Windows, as the messages name the folder's files.
  static const char kSeparator;
  void removeStaleTemporaries();
  bool write(const std::string& text);
  void failed(const std::string& what);

  const FileCalls& calls_;
  std::string path_;
  std::string folder_;
  std::string name_;
  int folderFd_ = -1;
  int lockFd_ = -1;
  bool keeping_ = false;
  bool saveFailed_ = false;
  std::optional<KeptState> loaded_;
  std::string written_;
  std::vector<std::string> messages_;
  unsigned counter_ = 0;
};

}  // namespace morvante
