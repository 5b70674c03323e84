# Installs the build into a fresh prefix and checks that the desktop finds everything there:
#   cmake -DBUILD_DIR=… -DPREFIX=… -P checkinstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file
        "lib/tavuri-portal/Tavuri Portal.app/Contents/Info.plist"
        "lib/tavuri-portal/Tavuri Portal.app/Contents/Resources/Fonts/DotGothic16-Regular.ttf"
        "lib/tavuri-portal/Tavuri Portal.app/Contents/Resources/desktop/tavuri-portal.desktop"
        "share/applications/tavuri-portal.desktop"
        "share/metainfo/com.tavuri.launcher.metainfo.xml"
        "share/icons/hicolor/16x16/apps/tavuri-portal.png"
        "share/icons/hicolor/512x512/apps/tavuri-portal.png")
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
# The programs run through their links in bin/, which is what the desktop file's Exec finds.
foreach(program tavuri-portal tavuri-portal-cli)
    execute_process(COMMAND "${PREFIX}/bin/${program}" --help RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0 OR NOT out MATCHES "usage")
        message(FATAL_ERROR "${PREFIX}/bin/${program} --help: ${result} ${out}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
