#pragma once
// The record-store engine: a password-protected table file (an encrypted SQLCipher database)
// holding one table, "记录", whose records have typed fields looked up by name. A handle is used
// for one short job: open, (first record), read or write a field, close. It closes itself when
// it goes out of scope.
//
// Field names come only from the fixed list below and values are always bound parameters, so
// nothing read from outside ever becomes part of a statement.
//
// Storage of the typed fields:
// - text fields hold GBK bytes. They are stored as BLOBs, which the engine keeps byte for byte
//   (CR LF, any GBK character, the empty text) without any check or conversion of encoding;
//   the column itself is declared TEXT.
// - whole-number fields are stored as INTEGERs.
// Reading converts whatever a field holds into the type asked for (see readText and
// readWholeNumber); further columns of the table are never touched.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sql.h"

namespace tovi {

enum class StoreField {
    CurrentVersion,  // 当前版本段: text, the installed version
    NewsLine,        // 现行行号: whole number, the next news line (1-based)
};

// The field's name in the store, UTF-8 ("当前版本段", "现行行号").
std::string_view storeFieldName(StoreField field);
// The field called `utf8Name`, or nullopt when no field of the fixed list has that name.
std::optional<StoreField> storeFieldFromName(std::string_view utf8Name);

enum class StoreCreation { Created, AlreadyExists, Failed };

class RecordStore {
  public:
    RecordStore() = default;
    ~RecordStore();
    RecordStore(RecordStore&& other) noexcept;
    RecordStore& operator=(RecordStore&& other) noexcept;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Opens the store at `path` with `password` and stays on its first record. Fails when the
    // path is not an existing regular file, the password is empty or wrong, or the file is not
    // a readable store (empty, damaged, truncated, not encrypted, without the record table).
    // Opening never creates a file and never writes to one it cannot open.
    bool open(const std::string& path, const std::string& password);
    bool isOpen() const { return db_.isOpen(); }
    void close();

    // Moves to the first record; false when the store is not open or holds no record.
    bool firstRecord();

    // The field of the current record as text: a text as its bytes, a whole number in decimal,
    // a real number as the engine writes it, an empty field as the empty text. nullopt when
    // there is no current record or reading fails.
    std::optional<std::string> readText(StoreField field);

    // The field of the current record as a whole number: a real number truncated toward zero,
    // a text as the whole number it starts with (after blanks, with an optional sign) or 0 when
    // it starts with none, an empty field as 0; values beyond the range of int are clamped.
    // nullopt when there is no current record or reading fails.
    std::optional<int> readWholeNumber(StoreField field);

    // Writes the field of the current record. False when there is no current record or the
    // write fails, for example because the file or its folder is read-only.
    bool writeText(StoreField field, std::string_view text);
    bool writeWholeNumber(StoreField field, int value);

    // Creates a new store at `path`, protected by `password` (not empty), with one record
    // holding `version` and `newsLine`. The file is built beside its final name and moved into
    // place only when complete, and an existing file is never replaced.
    static StoreCreation create(const std::string& path, const std::string& password,
                                std::string_view version, int newsLine);

  private:
    sql::Database db_;
    std::optional<long long> record_;  // rowid of the current record
};

}  // namespace tovi
