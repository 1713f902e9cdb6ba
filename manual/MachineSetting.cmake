# Sets one key of a machine-wide settings file (key=value lines of the top group), keeping every
# other line: other parts of the build set their own keys in the same file.
# Input: SETTINGS_FILE, SETTINGS_KEY, SETTINGS_VALUE.
set(lines "")
if(EXISTS "${SETTINGS_FILE}")
  file(STRINGS "${SETTINGS_FILE}" lines)
  list(FILTER lines EXCLUDE REGEX "^${SETTINGS_KEY}=")
endif()
# The top group's keys come before any [group] line.
list(PREPEND lines "${SETTINGS_KEY}=${SETTINGS_VALUE}")
list(JOIN lines "\n" text)
get_filename_component(folder "${SETTINGS_FILE}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${SETTINGS_FILE}" "${text}\n")
