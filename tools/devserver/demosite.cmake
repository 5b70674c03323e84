# Builds the served demo folder: a copy of the static demo catalog folder plus real packages for
# its entries, with their true sizes and SHA-256 values written into the served catalog.
#
#   cmake -DSOURCE=<static demo folder> -DOUTPUT=<served folder> [-DXORRISO=<path>] -P demosite.cmake
#
# For every entry of this system (platform absent or "mac") that is not "soon", each of its
# `download` and `ccx` addresses that points inside the folder gets a file unless the static
# folder already holds one: a ".ccx" becomes a UXP package (a zip holding manifest.json, whose
# "name" is the entry's pluginName or name: the name the installer agent lists it under); a
# ".dmg" becomes a disk image (ISO 9660) holding, for a plug-in, that package inside a
# "<name> Installer" sub-folder and, for the portal itself, a "Tavuri Portal.app" bundle.
# Then `size`/`sha256` (for `download`) and `ccxSize`/`ccxSha256` (for `ccx`) are filled in.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${OUTPUT}")
file(COPY "${SOURCE}/" DESTINATION "${OUTPUT}")
set(work "${OUTPUT}.work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

set(catalog_file "${OUTPUT}/apps/catalog.json")
file(READ "${catalog_file}" catalog)

# A fixed time keeps the zipped packages byte for byte the same from one build to the next.
set(fixed_time "2026-01-01 00:00:00")

# The file a catalog address names inside the served folder, or "" for one outside it.
function(served_path address out)
    set(${out} "" PARENT_SCOPE)
    if(address MATCHES "^[a-zA-Z][a-zA-Z0-9+.-]*:" OR address MATCHES "^//")
        return()
    endif()
    string(REGEX REPLACE "[?#].*$" "" address "${address}")
    if(address MATCHES "^/")
        set(path "${OUTPUT}${address}")
    else()
        set(path "${OUTPUT}/apps/${address}")
    endif()
    cmake_path(NORMAL_PATH path)
    cmake_path(IS_PREFIX OUTPUT "${path}" NORMALIZE inside)
    if(inside)
        set(${out} "${path}" PARENT_SCOPE)
    endif()
endfunction()

function(json_text value out)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# A UXP package for Premiere Pro: manifest.json and a page, zipped.
function(make_ccx path id name version)
    set(folder "${work}/ccx-${id}")
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    json_text("com.tavuri.${id}" id_json)
    json_text("${name}" name_json)
    json_text("${version}" version_json)
    file(WRITE "${folder}/manifest.json"
"{
  \"id\": ${id_json},
  \"name\": ${name_json},
  \"version\": ${version_json},
  \"manifestVersion\": 5,
  \"main\": \"index.html\",
  \"host\": {\"app\": \"premierepro\", \"minVersion\": \"24.0.0\"},
  \"entrypoints\": [{\"type\": \"panel\", \"id\": \"main\", \"label\": {\"default\": ${name_json}}}]
}
")
    file(WRITE "${folder}/index.html" "<!DOCTYPE html>\n<html><body><h1>${name}</h1><p>Version ${version}</p></body></html>\n")
    get_filename_component(parent "${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${path}" --format=zip "--mtime=${fixed_time}"
                            manifest.json index.html
                    WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "demo site: could not pack ${path}")
    endif()
endfunction()

# A disk image of `folder`'s contents: ISO 9660 when xorriso is there, else a zip (which the
# stand-in disk-image tool attaches as well).
function(make_image path folder label)
    get_filename_component(parent "${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(REMOVE "${path}")
    if(XORRISO)
        execute_process(COMMAND "${XORRISO}" -as mkisofs -quiet -V "${label}" -J -R -o "${path}" "${folder}"
                        RESULT_VARIABLE failed ERROR_VARIABLE output)
    else()
        file(GLOB entries RELATIVE "${folder}" "${folder}/*")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${path}" --format=zip "--mtime=${fixed_time}" ${entries}
                        WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed)
    endif()
    if(failed)
        message(FATAL_ERROR "demo site: could not make the disk image ${path}: ${output}")
    endif()
endfunction()

function(make_package path id name adobe_name version kind)
    get_filename_component(extension "${path}" LAST_EXT)
    string(TOLOWER "${extension}" extension)
    get_filename_component(base "${path}" NAME_WLE)
    if(extension STREQUAL ".ccx")
        make_ccx("${path}" "${id}" "${adobe_name}" "${version}")
    elseif(extension STREQUAL ".dmg")
        set(folder "${work}/image-${id}")
        file(REMOVE_RECURSE "${folder}")
        if(kind STREQUAL "launcher")
            file(WRITE "${folder}/Tavuri Portal.app/Contents/Info.plist"
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<plist version=\"1.0\">
<dict>
    <key>CFBundleIdentifier</key><string>com.tavuri.launcher</string>
    <key>CFBundleName</key><string>Tavuri Portal</string>
    <key>CFBundleShortVersionString</key><string>${version}</string>
</dict>
</plist>
")
        else()
            make_ccx("${folder}/${name} Installer/${base}.ccx" "${id}" "${adobe_name}" "${version}")
            file(WRITE "${folder}/Read Me.txt" "Open \"${name} Installer\" to find the plug-in package.\n")
        endif()
        make_image("${path}" "${folder}" "${name}")
    endif()
endfunction()

string(JSON count LENGTH "${catalog}" apps)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON id GET "${catalog}" apps ${i} id)
    string(JSON name GET "${catalog}" apps ${i} name)
    string(JSON version GET "${catalog}" apps ${i} version)
    string(JSON platform ERROR_VARIABLE missing GET "${catalog}" apps ${i} platform)
    string(JSON soon ERROR_VARIABLE missing GET "${catalog}" apps ${i} soon)
    string(JSON kind ERROR_VARIABLE missing GET "${catalog}" apps ${i} kind)
    string(JSON plugin_name ERROR_VARIABLE missing_plugin_name GET "${catalog}" apps ${i} pluginName)
    if(missing_plugin_name)
        set(plugin_name "${name}")
    endif()
    if((platform AND NOT platform STREQUAL "mac" AND NOT platform MATCHES "-NOTFOUND$") OR soon STREQUAL "ON")
        continue()
    endif()
    foreach(field download ccx)
        string(JSON address ERROR_VARIABLE missing GET "${catalog}" apps ${i} ${field})
        if(missing)
            continue()
        endif()
        served_path("${address}" path)
        if(NOT path)
            continue()
        endif()
        if(NOT EXISTS "${path}")
            make_package("${path}" "${id}" "${name}" "${plugin_name}" "${version}" "${kind}")
        endif()
        if(NOT EXISTS "${path}")
            continue()
        endif()
        file(SIZE "${path}" size)
        file(SHA256 "${path}" sha256)
        if(field STREQUAL "download")
            string(JSON catalog SET "${catalog}" apps ${i} size ${size})
            string(JSON catalog SET "${catalog}" apps ${i} sha256 "\"${sha256}\"")
        else()
            string(JSON catalog SET "${catalog}" apps ${i} ccxSize ${size})
            string(JSON catalog SET "${catalog}" apps ${i} ccxSha256 "\"${sha256}\"")
        endif()
    endforeach()
endforeach()

file(WRITE "${catalog_file}" "${catalog}\n")
file(REMOVE_RECURSE "${work}")
