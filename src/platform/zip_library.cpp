#include "platform/zip_library.h"

#include "platform/shared_library.h"

namespace tovi {

const ZipLibrary* zipLibrary() {
    return boundFunctions<ZipLibrary>(TOVI_ZIP_LIBRARY, [](SharedLibrary& library, ZipLibrary& f) {
        return library.bind("zip_error_init", f.error_init) &&
               library.bind("zip_error_fini", f.error_fini) &&
               library.bind("zip_error_strerror", f.error_strerror) &&
               library.bind("zip_source_buffer_create", f.source_buffer_create) &&
               library.bind("zip_source_free", f.source_free) &&
               library.bind("zip_open_from_source", f.open_from_source) &&
               library.bind("zip_discard", f.discard) &&
               library.bind("zip_get_num_entries", f.get_num_entries) &&
               library.bind("zip_get_name", f.get_name) &&
               library.bind("zip_file_get_external_attributes", f.file_get_external_attributes) &&
               library.bind("zip_fopen_index", f.fopen_index) &&
               library.bind("zip_fread", f.fread) && library.bind("zip_fclose", f.fclose) &&
               library.bind("zip_open", f.open) && library.bind("zip_stat_index", f.stat_index);
    });
}

}  // namespace tovi
