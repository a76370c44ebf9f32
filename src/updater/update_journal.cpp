/*
 * Keeps an on-disk record of an update's file moves, so that an update cut short can be finished
 * or undone at the next start. The record holds a direction, the version, the folders made and,
 * for each move, the target, its temporary file and the old file set aside. Reading accepts a
 * complete, valid journal or nothing. Recovery follows the direction: forward moves the remaining
 * files in and closes the journal, back restores the old state. Both remove the journal last, so a
 * recovery that is itself interrupted starts again from the same record.
 */
#include "updater/update_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/files.h"
#include "platform/installation.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

constexpr const char* kMagic = "tovi-update-journal 1";

// Every text of the journal is written in hexadecimal, so that no name or version (a line
// break in a version text, any byte in a file name) can break its lines.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes above 0x7F from becoming negative indexes. Byte 75 gives
    // digits 4 and 11, written "4b".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    // An empty text needs a visible mark: words() yields no word after a trailing space, so a move
    // without an aside file would have three words instead of four and be refused.
    return out.empty() ? "-" : out;
}

// Reverses hex(), and accepts only what it writes: "-", or an even number of lower-case digits.
// For "4b" the value goes from 4 to 4 * 16 + 11 = 75.
std::optional<std::string> unhex(const std::string& text) {
    if (text == "-") return std::string();
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[i + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        out += char(value);
    }
    return out;
}

// A relative path of the journal, refused when it could leave the installation folder.
bool isInside(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return false;
    std::size_t start = 0;
    // The bound includes the size itself: after a trailing slash start equals it, and the empty
    // last part is still looked at. Only a whole part ".." is refused, so "a/../b" fails while
    // "a/..b" passes.
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::string part =
            relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string at(const std::string& directory, const std::string& relative) {
    return fileInDirectory(directory, relative);
}

bool exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link counts as existing even when what it points
    // to is gone.
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t space = line.find(' ', start);
        out.push_back(
            line.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return out;
}

void syncFoldersOf(const std::string& directory, const UpdateJournal& journal) {
    // A set, so that a folder holding many moved files is flushed only once.
    std::set<std::string> folders;
    for (const JournalMove& move : journal.moves)
        folders.insert(parentFolder(at(directory, move.target)));
    for (const std::string& folder : folders) syncFolder(folder);
}

}  // namespace

bool writeUpdateJournal(const std::string& directory, const UpdateJournal& journal) {
    std::string text = std::string(kMagic) + "\n";
    text += std::string(journal.forward ? "forward" : "back") + "\n";
    text += "version " + hex(journal.version) + "\n";
    // Folders are written in the order given, outer before inner, since the undo removes them in
    // reverse.
    for (const std::string& folder : journal.madeFolders) text += "folder " + hex(folder) + "\n";
    for (const JournalMove& move : journal.moves) {
        // Target "a" with temporary "b" and no aside file becomes "move 61 62 -".
        text +=
            "move " + hex(move.target) + " " + hex(move.temporary) + " " + hex(move.aside) + "\n";
    }
    text += "end\n";
    // The atomic replacement means a reader finds the former state or the whole new journal, never
    // half of one.
    return replaceFileAtomically(at(directory, kUpdateJournalFileName), text, 0600);
}

// A single bad line refuses the whole journal, so recovery never acts on part of a record. A
// missing file gives the same nullopt.
std::optional<UpdateJournal> readUpdateJournal(const std::string& directory) {
    const auto text = readWholeFile(at(directory, kUpdateJournalFileName));
    if (!text) return std::nullopt;
    UpdateJournal journal;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text->size();) {
        const std::size_t end = text->find('\n', start);
        if (end == std::string::npos) return std::nullopt;  // written whole, or not at all
        lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    // Four lines are the least the writer produces: magic, direction, version and end.
    if (lines.size() < 4 || lines[0] != kMagic || lines.back() != "end") return std::nullopt;
    if (lines[1] != "forward" && lines[1] != "back") return std::nullopt;
    journal.forward = lines[1] == "forward";
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> w = words(lines[i]);
        if (w.size() == 2 && w[0] == "version") {
            const auto version = unhex(w[1]);
            if (!version) return std::nullopt;
            journal.version = *version;
        } else if (w.size() == 2 && w[0] == "folder") {
            const auto folder = unhex(w[1]);
            if (!folder || !isInside(*folder)) return std::nullopt;
            journal.madeFolders.push_back(*folder);
        } else if (w.size() == 4 && w[0] == "move") {
            const auto target = unhex(w[1]), temporary = unhex(w[2]), aside = unhex(w[3]);
            // Only the aside path may be empty; it marks a target that replaced no file, and the
            // undo relies on that.
            if (!target || !temporary || !aside || !isInside(*target) || !isInside(*temporary) ||
                (!aside->empty() && !isInside(*aside)))
                return std::nullopt;
            journal.moves.push_back({*target, *temporary, *aside});
        } else {
            return std::nullopt;
        }
    }
    return journal;
}

void removeUpdateJournal(const std::string& directory) {
    ::unlink(at(directory, kUpdateJournalFileName).c_str());
    // An empty directory stands for the current one, which has to be named "." to be flushed.
    syncFolder(directory.empty() ? std::string(".") : directory);
}

// The order matters: the version is recorded first, then the old files are dropped, and the
// journal goes last. A forward run killed in between still finds its journal and repeats these
// steps. The result tells only whether the version was recorded; the clean-up goes on either way.
bool closeUpdateJournal(const std::string& directory, const UpdateJournal& journal) {
    const bool recorded = writeInstalledVersion(directory, journal.version);
    for (const JournalMove& move : journal.moves) {
        if (!move.aside.empty()) ::unlink(at(directory, move.aside).c_str());
    }
    syncFoldersOf(directory, journal);
    removeUpdateJournal(directory);
    return recorded;
}

JournalRecovery completeInterruptedUpdate(const std::string& directory) {
    const auto journal = readUpdateJournal(directory);
    if (!journal) {
        // A journal cut short was never acted on: the rename that puts it in place is whole.
        return JournalRecovery::NoJournal;
    }
    if (journal->forward) {
        // Every new file was written and flushed before the journal: what is still beside its
        // place moves in. Moving again is harmless, so a run killed here is finished next time.
        for (const JournalMove& move : journal->moves) {
            const std::string temporary = at(directory, move.temporary);
            // A missing temporary file means that this move was already made, so its target is
            // left alone.
            if (exists(temporary)) renameReplacing(temporary, at(directory, move.target));
        }
        syncFoldersOf(directory, *journal);
        closeUpdateJournal(directory, *journal);
        return JournalRecovery::Completed;
    }
    // Undoing: each old file comes back from its link, each new one goes.
    for (const JournalMove& move : journal->moves) {
        const std::string target = at(directory, move.target);
        const std::string temporary = at(directory, move.temporary);
        // With an aside path, the old file is renamed over the target, whether or not the new one
        // had arrived, and the temporary file goes. Without one the target is new: a temporary
        // file still present shows the move never happened, so only that is deleted; otherwise the
        // new file is at the target and is deleted there.
        if (!move.aside.empty()) {
            const std::string aside = at(directory, move.aside);
            if (exists(aside)) renameReplacing(aside, target);
            ::unlink(temporary.c_str());
        } else if (exists(temporary)) {
            ::unlink(temporary.c_str());
        } else {
            ::unlink(target.c_str());
        }
    }
    // Reverse order empties inner folders first: with "a" and "a/b" made, "a/b" goes before "a".
    // rmdir removes only empty folders, so one that holds anything else stays.
    for (auto folder = journal->madeFolders.rbegin(); folder != journal->madeFolders.rend();
         ++folder)
        ::rmdir(at(directory, *folder).c_str());
    syncFoldersOf(directory, *journal);
    // Removed only after the restored names are flushed, so an undo stopped earlier is repeated at
    // the next start.
    removeUpdateJournal(directory);
    return JournalRecovery::RolledBack;
}

}  // namespace tovi
