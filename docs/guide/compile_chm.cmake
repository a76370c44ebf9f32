# Compiles the user guide into a help file: cmake -DDOCS=<docs folder> -DSTAGE=<scratch folder>
#   -DOUTPUT=<help file> -DCHMCMD=<chmcmd> -DICONV=<iconv> -P compile_chm.cmake
# The scratch folder mirrors docs/ (pages in guide/, screenshots in screenshots/) so that the
# pages' relative links hold inside the help file. Every text goes in as GBK, the code page that
# help viewers assume for a Chinese (PRC) help file; the pages' charset line says so.
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}/guide" "${STAGE}/screenshots")
function(write_gbk source target)
    execute_process(COMMAND "${ICONV}" -f UTF-8 -t GBK "${source}"
                    OUTPUT_FILE "${target}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "User guide: ${source} holds text that GBK cannot write")
    endif()
endfunction()

file(GLOB pages RELATIVE "${DOCS}/guide" "${DOCS}/guide/*.html" "${DOCS}/guide/*.css")
foreach(page IN LISTS pages)
    file(READ "${DOCS}/guide/${page}" text)
    string(REPLACE "<meta charset=\"utf-8\">"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">" text "${text}")
    file(WRITE "${STAGE}/utf8.tmp" "${text}")
    write_gbk("${STAGE}/utf8.tmp" "${STAGE}/guide/${page}")
endforeach()
file(GLOB shots "${DOCS}/screenshots/*.png")
if(shots)
    file(COPY ${shots} DESTINATION "${STAGE}/screenshots")
endif()

# Files the project lists but the folder lacks (screenshots not taken yet) are left out.
file(STRINGS "${DOCS}/guide/guide.hhp" lines ENCODING UTF-8)
set(project "")
set(inFiles OFF)
set(missing "")
foreach(line IN LISTS lines)
    if(line MATCHES "^;")
        continue()
    elseif(line MATCHES "^\\[")
        set(inFiles OFF)
        if(line STREQUAL "[FILES]")
            set(inFiles ON)
        endif()
    elseif(inFiles AND NOT line STREQUAL "" AND NOT EXISTS "${STAGE}/${line}")
        list(APPEND missing "${line}")
        continue()
    endif()
    string(APPEND project "${line}\r\n")
endforeach()
if(missing)
    list(JOIN missing ", " missingText)
    message(STATUS "User guide: not yet available, left out: ${missingText}")
endif()
file(WRITE "${STAGE}/utf8.tmp" "${project}")
write_gbk("${STAGE}/utf8.tmp" "${STAGE}/guide.hhp")
write_gbk("${DOCS}/guide/guide.hhc" "${STAGE}/guide.hhc")
write_gbk("${DOCS}/guide/guide.hhk" "${STAGE}/guide.hhk")
file(REMOVE "${STAGE}/utf8.tmp")

execute_process(COMMAND "${CHMCMD}" --no-html-scan guide.hhp
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE result
                OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0 OR NOT EXISTS "${STAGE}/guide.chm" OR log MATCHES "Error")
    message(FATAL_ERROR "User guide: chmcmd failed\n${log}")
endif()
file(COPY_FILE "${STAGE}/guide.chm" "${OUTPUT}")
