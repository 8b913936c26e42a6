# Run after a page's program is linked: writes FOLDER/sw.js from TEMPLATE, its version the digest of
# the page's files (FILES, a list of names in FOLDER, fetched when the worker is installed, and
# LATER, kept once the page has fetched them), so that any change to any of them makes a new worker
# with a new cache.
set(digests "")
foreach(name IN LISTS FILES LATER)
    file(SHA256 ${FOLDER}/${name} digest)
    string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES "'./'")
foreach(name IN LISTS FILES)
    string(APPEND PAGE_FILES ", '${name}'")
endforeach()
set(PAGE_LATER "")
foreach(name IN LISTS LATER)
    if(PAGE_LATER)
        string(APPEND PAGE_LATER ", ")
    endif()
    string(APPEND PAGE_LATER "'${name}'")
endforeach()
configure_file(${TEMPLATE} ${FOLDER}/sw.js @ONLY)
