#pragma once
// The journal of an update's move: before the first unpacked file takes the place of an old one,
// a small file in the installation folder lists every move (the new file written beside its
// place, the old file's hard link kept aside) and the version the update records. A run killed
// in the middle of the moves leaves the journal behind; the next start of either program reads
// it before anything else and finishes the moves (or, when the update had already failed and
// was being undone, puts the old files back), so that the installation is never a mixture of old
// and new files.
#include <optional>
#include <string>
#include <vector>

namespace tovi {

inline constexpr const char* kUpdateJournalFileName = ".tovi-update-journal";

struct JournalMove {
    std::string target;     // relative to the installation folder, "/"-separated
    std::string temporary;  // the new file, beside the target
    std::string aside;      // the old file's link; empty when the target is a new file
};

struct UpdateJournal {
    bool forward = true;  // finishing the moves; false: undoing them
    std::string version;  // GBK, recorded once the moves are done
    std::vector<JournalMove> moves;
    std::vector<std::string> madeFolders;  // relative, in the order they were made
};

// Writes the journal of `directory` through a temporary file and a rename, flushed to disk
// before it returns; false when it could not be written.
bool writeUpdateJournal(const std::string& directory, const UpdateJournal& journal);
// The journal of `directory`, or nullopt when there is none (or it is not one).
std::optional<UpdateJournal> readUpdateJournal(const std::string& directory);
void removeUpdateJournal(const std::string& directory);

// After the moves of a forward journal are all done: records the version, removes the old
// files kept aside and the journal. False when the version could not be recorded (the files are
// new all the same; the next check offers the update again).
bool closeUpdateJournal(const std::string& directory, const UpdateJournal& journal);

enum class JournalRecovery { NoJournal, Completed, RolledBack };

// Run first at the start of either program: finishes the moves of an interrupted update, or
// undoes them when the update was being undone; then the journal is gone.
JournalRecovery completeInterruptedUpdate(const std::string& directory);

}  // namespace tovi
