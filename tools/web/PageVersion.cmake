# Run after a page's program is linked: writes FOLDER/sw.js from TEMPLATE, its version the digest of
# the page's files (FILES, a list of names in FOLDER), so that any change to any of them makes a new
# worker with a new cache.
set(digests "")
foreach(name IN LISTS FILES)
    file(SHA256 ${FOLDER}/${name} digest)
    string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES "'./'")
foreach(name IN LISTS FILES)
    string(APPEND PAGE_FILES ", '${name}'")
endforeach()
configure_file(${TEMPLATE} ${FOLDER}/sw.js @ONLY)
