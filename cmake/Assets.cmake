# The game looks for data/ and fonts/ beside its executable, then in ../share/tunnelmancer.

set(FONTS
    /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Medium.otf
    /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf
    /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)

file(COPY ${FONTS} DESTINATION ${PROJECT_BINARY_DIR}/fonts FOLLOW_SYMLINK_CHAIN)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${PROJECT_BINARY_DIR}/data SYMBOLIC)

install(DIRECTORY data ${PROJECT_BINARY_DIR}/fonts DESTINATION share/tunnelmancer)
