# Writes a C++ source that holds translation files as they are, for a program to read its texts
# from without any file beside it:
#     cmake -DOUTPUT=File.cpp -DHEADER=common/EmbeddedText.h -DNAMESPACE=Name -DFILES="a.po;b.po" -P EmbedTexts.cmake
# It defines NAMESPACE::EmbeddedTexts() (see common/EmbeddedText.h). Each file's language is its
# name without ".po". The file is rewritten only when it changes.
set(source "// Written by the build from the translation files; edit those, not this.\n")
string(APPEND source "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE}\n{\n\n")
string(APPEND source "const std::vector<Common::EmbeddedText>& EmbeddedTexts()\n{\n")
string(APPEND source "    static const std::vector<Common::EmbeddedText> texts = {\n")
list(SORT FILES)
foreach(file IN LISTS FILES)
    get_filename_component(language ${file} NAME_WE)
    file(READ ${file} text)
    string(FIND "${text}" ")po_file\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file} holds the text that ends the embedded string")
    endif()
    string(APPEND source "        {\"${language}\", R\"po_file(${text})po_file\"},\n")
endforeach()
string(APPEND source "    };\n    return texts;\n}\n\n} // namespace ${NAMESPACE}\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${source}")
    file(WRITE ${OUTPUT} "${source}")
endif()
