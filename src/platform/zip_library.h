#pragma once
// The archive library (libzip) that reads update packages, loaded on first use.
#include <zip.h>

namespace tovi {

struct ZipLibrary {
    decltype(&::zip_error_init) error_init;
    decltype(&::zip_error_fini) error_fini;
    decltype(&::zip_error_strerror) error_strerror;
    decltype(&::zip_source_buffer_create) source_buffer_create;
    decltype(&::zip_source_free) source_free;
    decltype(&::zip_open_from_source) open_from_source;
    decltype(&::zip_discard) discard;
    decltype(&::zip_get_num_entries) get_num_entries;
    decltype(&::zip_get_name) get_name;
    decltype(&::zip_file_get_external_attributes) file_get_external_attributes;
    decltype(&::zip_fopen_index) fopen_index;
    decltype(&::zip_fread) fread;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_open) open;
    decltype(&::zip_stat_index) stat_index;
};

// The library's functions, or nullptr when the library or one of them cannot be loaded.
const ZipLibrary* zipLibrary();

}  // namespace tovi
