#pragma once

#include <string>
#include <string_view>

// Every key of the preference store, with its encoding and default. Owners read and write them;
// the texts never change, since stores on players' phones hold them.
//   flag     int 1 = set (readers test == 1, or presence where noted)
//   counter  int, absent = the default below (0 where none is given)
//   double   text from CUtils::DoubleToString
//   list     texts joined with '|' (CUtils::BuildStringFromCollection)
namespace game::keys {

// Per picture (see PictureName); built by the helpers at the end.
inline constexpr std::string_view ITEM_STATUS_PREFIX = "item_status_";      // string: ItemStatus
inline constexpr std::string_view GAME_PROGRESS_PREFIX = "game_progress_";  // string: '1' painted, '0' not
// int: the version of a built-in picture the stored progress was painted on (absent: 1).
inline constexpr std::string_view PICTURE_VERSION_PREFIX = "picture_version_";
inline constexpr std::string_view IS_BUY_PREFIX = "IsBuy";             // flag: + level name + item name
inline constexpr std::string_view AD_UNLOCKED_PREFIX = "adUnlocked_";  // flag: + item name + level name
inline constexpr std::string_view LIKE_PAGE_PREFIX = "like_page_";     // flag: + social page id
inline constexpr std::string_view ACTION_TIME_SUFFIX = "_time";        // double: action + suffix

// Library and player's works.
inline constexpr std::string_view MYWORK_ITEMS = "mywork_items";              // list of picture names
inline constexpr std::string_view MYCREATE_ITEMS = "mycreate_items";          // list of picture names
inline constexpr std::string_view LAST_CREATE_ITEM = "last_create_item";      // counter
inline constexpr std::string_view STATUS_ITEAM_KEY = "statusIteamkey";        // string: item name opened last
inline constexpr std::string_view LIBRARY_ITEMS = "library_items";            // string: last catalogue answer
inline constexpr std::string_view COUNT_FINISH_IMAGE = "count_finish_image";  // counter

// First run.
inline constexpr std::string_view FIRST_START = "firstStart";             // flag, presence only
inline constexpr std::string_view INIT_AD = "InitAd";                     // flag, presence only
inline constexpr std::string_view START_ANIM_SCROLL = "startAnimScroll";  // flag, presence only
inline constexpr std::string_view LESSON = "lesson";                      // flag, read as > 0
inline constexpr std::string_view TUTORIAL_END = "TutorialEnd";           // flag, presence only

// Map. Each level's state is stored under the level's own name ("JapanHome" ... "TreeFarm").
inline constexpr std::string_view CURRENT_LEVEL = "CurrentLevel";     // string: LevelKey name
inline constexpr std::string_view OPEN_ALL_LEVELS = "OpenAllLevels";  // flag

// Wallet and boosters.
inline constexpr std::string_view GOLD = "Gold";
inline constexpr int GOLD_DEFAULT = 40;
inline constexpr std::string_view BOMB = "Bomb";
inline constexpr int BOMB_DEFAULT = 5;
inline constexpr std::string_view BUCKETS = "Buckets";
inline constexpr int BUCKETS_DEFAULT = 5;
inline constexpr std::string_view COUNT_FREE_HELPS = "CountFreeHelps";
inline constexpr int COUNT_FREE_HELPS_DEFAULT = 7;

// Daily bonus.
inline constexpr std::string_view NUMBER_DAY = "NumberDay";          // counter 0 .. 6
inline constexpr std::string_view TIME_DAILY = "TimeDaily";          // string: decimal 64-bit date-time
inline constexpr std::string_view COMPLETE_FIRST = "CompleteFirst";  // flag, presence only

// Rate prompt.
inline constexpr std::string_view IS_RATE = "IsRate";                 // flag
inline constexpr std::string_view DONT_SHOW_AGAIN = "DontShowAgain";  // flag
inline constexpr std::string_view COUNT_RATE_SHOW = "CountRateShow";  // counter
inline constexpr std::string_view RATE_GAME = "rate_game";            // flag (CUtils::SetRateGame)

// Settings.
inline constexpr std::string_view MUSIC_ENABLED = "music_enabled";
inline constexpr int MUSIC_ENABLED_DEFAULT = 0;
inline constexpr std::string_view SOUND_ENABLED = "sound_enabled";
inline constexpr int SOUND_ENABLED_DEFAULT = 1;
inline constexpr std::string_view VIBRATION_ENABLED = "vibration_enabled";
inline constexpr int VIBRATION_ENABLED_DEFAULT = 0;
// The toggle shows "on" only at 1; the effects play unless it is 0.
inline constexpr std::string_view EFFECTS_KEY = "EffectsKey";
// The player's language (a catalogue code such as "de"); absent or empty: the system's.
inline constexpr std::string_view LANGUAGE = "language";
// Options for hands and eyes (flags), and the interface's text size (float, 1 = as designed).
inline constexpr std::string_view LARGE_NUMBERS = "large_numbers";
inline constexpr std::string_view HIGH_CONTRAST = "high_contrast";
inline constexpr std::string_view REDUCED_MOTION = "reduced_motion";
inline constexpr std::string_view TEXT_SIZE = "text_size";

// Start-up report identifier.
inline constexpr std::string_view REPORT_ID = "ri";  // string

// The interstitial gate's action (its time lives under SHOW_ADS + ACTION_TIME_SUFFIX).
inline constexpr std::string_view SHOW_ADS = "show_ads";

std::string ItemStatus(std::string_view pictureName);
std::string GameProgress(std::string_view pictureName);
std::string PictureVersion(std::string_view pictureName);
// Level and item names joined with no separator.
std::string IsBuy(std::string_view levelName, std::string_view itemName);
// Item name first, then level name, with no separator.
std::string AdUnlocked(std::string_view itemName, std::string_view levelName);
std::string LikePage(std::string_view pageId);
std::string ActionTime(std::string_view action);

}  // namespace game::keys
