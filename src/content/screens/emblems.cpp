/*
 * Turns a name into a small vector picture, kept as SVG text in constant tables for teams, leagues
 * and venues. Each public function picks one table and hands it to Find, which compares the name
 * with the keys in turn and returns a copy of the matching drawing, or an empty string when no key
 * matches. A drawing holds only the inner shapes with no svg element round them, so the caller
 * supplies the root and a view box, and the tables are not drawn to one common frame. The tables
 * are compile-time constants, so the functions share no changing state and may be called in any
 * order.
 */
#include "content/screens/emblems.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace content::emblems {
namespace {

using Drawing = std::pair<std::string_view, std::string_view>;

// Bold shapes with a dark outline, so that each reads at the size of a thumb.
#define INK R"~( stroke="#1d1b26" stroke-width="4" stroke-linejoin="round" stroke-linecap="round")~"

// The compiler joins neighbouring literals, so an entry is one key and one string, and a stray
// comma between two pieces would give the pair a third value and fail to compile. The ~ delimiter
// is needed because text like rotate(-45 43 43) is followed by a quote, and a bracket then a quote
// would end a plain raw string early. INK goes inside a tag that is still open, before its closing
// bracket, and starts with a space because XML wants one between attributes. Pieces that begin
// with fill or transform carry that space for the same reason.
constexpr auto kTeams = std::to_array<Drawing>({
    {"alien", R"~(<path d="M64,18 C96,18 104,44 98,64 C92,86 76,106 64,106 C52,106 36,86 30,64 C24,44 32,18 64,18 Z")~"
              R"~( fill="#8fe04a")~" INK R"~(/>)~"
              R"~(<path d="M40,56 Q52,52 58,70 Q46,76 40,56 Z" fill="#1d1b26"/>)~"
              R"~(<path d="M88,56 Q76,52 70,70 Q82,76 88,56 Z" fill="#1d1b26"/>)~"
              R"~(<path d="M56,92 Q64,96 72,92" fill="none")~" INK R"~(/>)~"},
    {"axe", R"~(<path d="M38,108 L84,30" fill="none" stroke="#1d1b26" stroke-width="14" stroke-linecap="round"/>)~"
            R"~(<path d="M38,108 L84,30" fill="none" stroke="#b5773a" stroke-width="8" stroke-linecap="round"/>)~"
            R"~(<path d="M70,28 Q84,14 104,22 Q96,44 110,60 Q88,64 76,50 Z" fill="#dfe6ee")~" INK R"~(/>)~"},
    {"badgers",
     R"~(<path d="M64,24 C94,24 108,54 100,80 C94,100 78,108 64,108 C50,108 34,100 28,80 C20,54 34,24 64,24 Z")~"
     R"~( fill="#f4f4f4")~" INK R"~(/>)~"
     R"~(<path d="M40,40 Q48,70 58,98 L46,100 Q34,80 32,56 Z" fill="#1d1b26"/>)~"
     R"~(<path d="M88,40 Q80,70 70,98 L82,100 Q94,80 96,56 Z" fill="#1d1b26"/>)~"
     R"~(<circle cx="50" cy="70" r="4" fill="#f4f4f4"/><circle cx="78" cy="70" r="4" fill="#f4f4f4"/>)~"
     R"~(<ellipse cx="64" cy="98" rx="8" ry="6" fill="#1d1b26"/>)~"},
    {"bulldogs",
     R"~(<path d="M30,36 L44,28 L50,44 Z M98,36 L84,28 L78,44 Z" fill="#7a4a26")~" INK R"~(/>)~"
     R"~(<path d="M64,34 C96,34 108,56 104,80 C100,100 84,108 64,108 C44,108 28,100 24,80 C20,56 32,34 64,34 Z")~"
     R"~( fill="#c08a52")~" INK R"~(/>)~"
     R"~(<circle cx="48" cy="62" r="6" fill="#1d1b26"/><circle cx="80" cy="62" r="6" fill="#1d1b26"/>)~"
     R"~(<ellipse cx="64" cy="76" rx="12" ry="8" fill="#1d1b26"/>)~"
     R"~(<path d="M40,92 Q64,104 88,92" fill="none")~" INK R"~(/>)~"
     R"~(<path d="M50,94 L52,84 L56,96 Z M78,94 L76,84 L72,96 Z" fill="#ffffff" stroke="#1d1b26" stroke-width="2"/>)~"},
    {"clown",
     R"~(<circle cx="32" cy="50" r="16" fill="#2fb34a"/><circle cx="96" cy="50" r="16" fill="#2fb34a"/>)~"
     R"~(<circle cx="64" cy="68" r="36" fill="#ffffff")~" INK R"~(/>)~"
     R"~(<path d="M44,50 L56,58 M56,50 L44,58 M72,50 L84,58 M84,50 L72,58" stroke="#1d1b26" stroke-width="4"/>)~"
     R"~(<circle cx="64" cy="72" r="10" fill="#e8262a")~" INK R"~(/>)~"
     R"~(<path d="M42,86 Q64,106 86,86" fill="none" stroke="#e8262a" stroke-width="6" stroke-linecap="round"/>)~"
     R"~(<path d="M48,34 L64,8 L80,34 Z" fill="#3a6fe0")~" INK R"~(/>)~"},
    {"fire", R"~(<path d="M64,12 C72,34 96,44 96,74 C96,96 80,110 64,110 C48,110 32,96 32,74 C32,56 42,48 46,34)~"
             R"~( C52,48 56,52 58,54 C58,38 60,24 64,12 Z" fill="#f2641c")~" INK R"~(/>)~"
             R"~(<path d="M64,56 C70,70 80,76 80,90 C80,102 72,108 64,108 C56,108 48,102 48,90 C48,78 58,72 64,56 Z")~"
             R"~( fill="#ffd23a"/>)~"},
    {"flower", R"~(<g fill="#ffffff" stroke="#1d1b26" stroke-width="3">)~"
               R"~(<ellipse cx="64" cy="34" rx="12" ry="22"/><ellipse cx="64" cy="94" rx="12" ry="22"/>)~"
               R"~(<ellipse cx="34" cy="64" rx="22" ry="12"/><ellipse cx="94" cy="64" rx="22" ry="12"/>)~"
               R"~(<ellipse cx="43" cy="43" rx="12" ry="22" transform="rotate(-45 43 43)"/>)~"
               R"~(<ellipse cx="85" cy="85" rx="12" ry="22" transform="rotate(-45 85 85)"/>)~"
               R"~(<ellipse cx="85" cy="43" rx="12" ry="22" transform="rotate(45 85 43)"/>)~"
               R"~(<ellipse cx="43" cy="85" rx="12" ry="22" transform="rotate(45 43 85)"/></g>)~"
               R"~(<circle cx="64" cy="64" r="16" fill="#ffc21a")~" INK R"~(/>)~"},
    {"hal9k", R"~(<circle cx="64" cy="64" r="40" fill="#c9ced6")~" INK R"~(/>)~"
              R"~(<circle cx="64" cy="64" r="30" fill="#1d1b26"/>)~"
              R"~(<circle cx="64" cy="64" r="18" fill="#d81a1a"/><circle cx="64" cy="64" r="8" fill="#ffd23a"/>)~"
              R"~(<circle cx="56" cy="54" r="4" fill="#ffffff" opacity="0.8"/>)~"},
    {"jupiter", R"~(<circle cx="64" cy="64" r="38" fill="#e2b17a")~" INK R"~(/>)~"
                R"~(<path d="M28,52 Q64,44 100,52 L102,60 Q64,52 26,60 Z M27,72 Q64,64 101,72 L99,80 Q64,72 29,80 Z")~"
                R"~( fill="#a8602e"/>)~"
                R"~(<ellipse cx="78" cy="86" rx="9" ry="5" fill="#c0392b"/>)~"
                R"~(<ellipse cx="64" cy="64" rx="58" ry="12" fill="none" stroke="#fff4dc" stroke-width="5")~"
                R"~( transform="rotate(-18 64 64)"/>)~"},
    {"knives", R"~(<g transform="rotate(40 64 64)"><path d="M60,14 Q72,30 68,72 H58 Z" fill="#e6ebf0")~" INK R"~(/>)~"
               R"~(<rect x="50" y="72" width="26" height="8" rx="3" fill="#1d1b26"/>)~"
               R"~(<rect x="57" y="80" width="12" height="30" rx="4" fill="#8a5228")~" INK R"~(/></g>)~"
               R"~(<g transform="rotate(-40 64 64)"><path d="M68,14 Q56,30 60,72 H70 Z" fill="#e6ebf0")~" INK R"~(/>)~"
               R"~(<rect x="52" y="72" width="26" height="8" rx="3" fill="#1d1b26"/>)~"
               R"~(<rect x="59" y="80" width="12" height="30" rx="4" fill="#8a5228")~" INK R"~(/></g>)~"},
    {"bale", R"~(<rect x="20" y="36" width="60" height="60" fill="#e0b64a")~" INK R"~(/>)~"
             R"~(<path d="M20,56 H80 M20,76 H80" stroke="#a5802a" stroke-width="3"/>)~"
             R"~(<circle cx="80" cy="66" r="30" fill="#f2cc62")~" INK R"~(/>)~"
             R"~(<path d="M80,66 m-4,0 a4,4 0 1 1 8,0 a9,9 0 1 1 -18,0 a14,14 0 1 1 28,0 a19,19 0 1 1 -38,0")~"
             R"~( fill="none" stroke="#a5802a" stroke-width="3"/>)~"},
    {"turtles",
     R"~(<ellipse cx="64" cy="22" rx="10" ry="12" fill="#6cc04a")~" INK R"~(/>)~"
     R"~(<g fill="#6cc04a")~" INK
     R"~(><ellipse cx="32" cy="42" rx="10" ry="7"/><ellipse cx="96" cy="42" rx="10" ry="7"/>)~"
     R"~(<ellipse cx="34" cy="92" rx="10" ry="7"/><ellipse cx="94" cy="92" rx="10" ry="7"/></g>)~"
     R"~(<ellipse cx="64" cy="68" rx="32" ry="38" fill="#2f7d32")~" INK R"~(/>)~"
     R"~(<path d="M64,48 L78,58 L74,76 L54,76 L50,58 Z M64,48 V32 M78,58 L94,52 M74,76 L86,92 M54,76 L42,92)~"
     R"~( M50,58 L34,52 M64,76 V104" fill="#4caf50" stroke="#1d1b26" stroke-width="3"/>)~"},
    {"lightning", R"~(<path d="M74,10 L34,70 H60 L48,118 L96,50 H68 Z" fill="#ffd82a")~" INK R"~(/>)~"},
    {"wasp", R"~(<g fill="#dff2ff" opacity="0.9" stroke="#1d1b26" stroke-width="3">)~"
             R"~(<ellipse cx="40" cy="46" rx="22" ry="12" transform="rotate(-30 40 46)"/>)~"
             R"~(<ellipse cx="88" cy="46" rx="22" ry="12" transform="rotate(30 88 46)"/></g>)~"
             R"~(<circle cx="64" cy="34" r="12" fill="#1d1b26"/>)~"
             R"~(<ellipse cx="64" cy="78" rx="18" ry="30" fill="#ffc21a")~" INK R"~(/>)~"
             R"~(<path d="M47,66 H81 M46,82 H82 M52,98 H76" stroke="#1d1b26" stroke-width="7"/>)~"
             R"~(<path d="M64,108 L64,118" stroke="#1d1b26" stroke-width="4"/>)~"},
    {"rockets", R"~(<path d="M56,96 Q64,124 72,96 Z" fill="#ff9a1a"/>)~"
                R"~(<path d="M48,72 L34,98 L52,92 Z M80,72 L94,98 L76,92 Z" fill="#e8262a")~" INK R"~(/>)~"
                R"~(<path d="M64,10 C82,28 84,60 78,94 H50 C44,60 46,28 64,10 Z" fill="#f2f2f2")~" INK R"~(/>)~"
                R"~(<circle cx="64" cy="48" r="9" fill="#3aa0e8")~" INK R"~(/>)~"},
    {"toxic", R"~(<circle cx="64" cy="64" r="42" fill="#ffd82a")~" INK R"~(/>)~"
              R"~(<g fill="#1d1b26"><path d="M64,64 L48,36 A32,32 0 0 1 80,36 Z"/>)~"
              R"~(<path d="M64,64 L96,64 A32,32 0 0 1 80,92 Z"/><path d="M64,64 L48,92 A32,32 0 0 1 32,64 Z"/>)~"
              R"~(<circle cx="64" cy="64" r="8"/></g><circle cx="64" cy="64" r="4" fill="#ffd82a"/>)~"},
    {"snakes", R"~(<path d="M30,104 C16,84 40,74 64,80 C92,86 104,62 84,52 C64,42 40,50 36,34 C34,20 54,14 70,20")~"
               R"~( fill="none" stroke="#1d1b26" stroke-width="18" stroke-linecap="round"/>)~"
               R"~(<path d="M30,104 C16,84 40,74 64,80 C92,86 104,62 84,52 C64,42 40,50 36,34 C34,20 54,14 70,20")~"
               R"~( fill="none" stroke="#4fbf3a" stroke-width="11" stroke-linecap="round"/>)~"
               R"~(<ellipse cx="76" cy="22" rx="12" ry="9" fill="#4fbf3a")~" INK R"~(/>)~"
               R"~(<circle cx="78" cy="19" r="2.5" fill="#1d1b26"/>)~"
               R"~(<path d="M88,23 L98,22 M98,22 L102,18 M98,22 L102,26" stroke="#e8262a" stroke-width="3"/>)~"},
    {"tigers",
     R"~(<circle cx="34" cy="34" r="12" fill="#f28a1c")~" INK R"~(/><circle cx="94" cy="34" r="12" fill="#f28a1c")~" INK
     R"~(/>)~"
     R"~(<circle cx="64" cy="66" r="40" fill="#f28a1c")~" INK R"~(/>)~"
     R"~(<path d="M64,26 V42 M52,28 L56,42 M76,28 L72,42 M24,62 H40 M26,76 L40,72 M104,62 H88 M102,76 L88,72")~"
     R"~( stroke="#1d1b26" stroke-width="5" stroke-linecap="round"/>)~"
     R"~(<ellipse cx="64" cy="86" rx="20" ry="16" fill="#ffffff"/>)~"
     R"~(<path d="M46,58 L58,62 M82,58 L70,62" stroke="#1d1b26" stroke-width="6" stroke-linecap="round"/>)~"
     R"~(<path d="M56,78 H72 L64,86 Z" fill="#1d1b26"/>)~"},
    {"sharks",
     R"~(<path d="M36,84 C50,60 60,36 86,18 C82,42 86,66 98,84 Z" fill="#5a7a94")~" INK R"~(/>)~"
     R"~(<path d="M14,84 Q26,74 38,84 T62,84 T86,84 T110,84 V104 Q64,116 18,104 Z" fill="#2a8fd8")~" INK R"~(/>)~"
     R"~(<path d="M18,98 Q30,90 42,98 T66,98 T90,98 T114,98" fill="none" stroke="#bfe6ff" stroke-width="4"/>)~"},
    {"minotaur",
     R"~(<path d="M38,48 C18,44 10,28 14,12 C22,26 34,32 46,36 Z M90,48 C110,44 118,28 114,12 C106,26 94,32 82,36 Z")~"
     R"~( fill="#f2e6c8")~" INK R"~(/>)~"
     R"~(<path d="M40,36 H88 L94,70 Q88,104 64,108 Q40,104 34,70 Z" fill="#7a4324")~" INK R"~(/>)~"
     R"~(<ellipse cx="64" cy="92" rx="20" ry="13" fill="#c98a6a")~" INK R"~(/>)~"
     R"~(<circle cx="56" cy="92" r="3.5" fill="#1d1b26"/><circle cx="72" cy="92" r="3.5" fill="#1d1b26"/>)~"
     R"~(<path d="M46,58 L58,64 M82,58 L70,64" stroke="#e8262a" stroke-width="6" stroke-linecap="round"/>)~"
     R"~(<circle cx="64" cy="106" r="7" fill="none" stroke="#ffd23a" stroke-width="4"/>)~"},
    {"qv",
     R"~(<circle cx="64" cy="64" r="42" fill="#1d1b26"/>)~"
     R"~(<path d="M40,40 L64,96 L88,40" fill="none" stroke="#ffd23a" stroke-width="14" stroke-linejoin="round"/>)~"
     R"~(<circle cx="64" cy="64" r="34" fill="none" stroke="#fff4dc" stroke-width="7"/>)~"
     R"~(<path d="M78,80 L98,104" stroke="#fff4dc" stroke-width="9" stroke-linecap="round"/>)~"},
    {"kelm",
     R"~(<circle cx="64" cy="64" r="40" fill="#2a2a2a")~" INK R"~(/>)~"
     R"~(<g stroke="#5a5a5a" stroke-width="7">)~"
     R"~(<path d="M64,22 V32 M64,96 V106 M22,64 H32 M96,64 H106 M34,34 L41,41 M87,87 L94,94 M94,34 L87,41 M34,94 L41,87"/></g>)~"
     R"~(<circle cx="64" cy="64" r="24" fill="#c8ccd2")~" INK R"~(/>)~"
     R"~(<path d="M52,48 V80 M76,48 L54,66 L76,80" fill="none" stroke="#e8262a" stroke-width="8")~"
     R"~( stroke-linecap="round" stroke-linejoin="round"/>)~"},
    {"tornado", R"~(<g fill="#c6ccd6" stroke="#1d1b26" stroke-width="3">)~"
                R"~(<ellipse cx="64" cy="24" rx="44" ry="10"/><ellipse cx="62" cy="42" rx="34" ry="8"/>)~"
                R"~(<ellipse cx="66" cy="58" rx="26" ry="7"/><ellipse cx="60" cy="72" rx="18" ry="6"/>)~"
                R"~(<ellipse cx="64" cy="85" rx="12" ry="5"/><ellipse cx="58" cy="96" rx="7" ry="4"/>)~"
                R"~(<ellipse cx="62" cy="106" rx="4" ry="3"/></g>)~"},
    {"train", R"~(<rect x="22" y="52" width="56" height="34" fill="#1d1b26"/>)~"
              R"~(<rect x="74" y="36" width="32" height="50" rx="3" fill="#c0392b")~" INK R"~(/>)~"
              R"~(<rect x="80" y="42" width="20" height="14" fill="#ffe08a"/>)~"
              R"~(<rect x="30" y="32" width="12" height="20" fill="#1d1b26"/>)~"
              R"~(<circle cx="36" cy="20" r="8" fill="#e6e6e6"/><circle cx="48" cy="14" r="6" fill="#e6e6e6"/>)~"
              R"~(<path d="M22,86 L12,98 H26 Z" fill="#c0392b")~" INK R"~(/>)~"
              R"~(<g fill="#c0392b" stroke="#1d1b26" stroke-width="4"><circle cx="42" cy="92" r="12"/>)~"
              R"~(<circle cx="72" cy="92" r="12"/><circle cx="98" cy="96" r="8"/></g>)~"
              R"~(<path d="M42,92 H98" stroke="#fff4dc" stroke-width="4"/>)~"},
    {"earth",
     R"~(<circle cx="64" cy="64" r="44" fill="#2a7fd8")~" INK R"~(/>)~"
     R"~(<path d="M38,34 Q52,28 60,40 Q54,54 62,62 Q54,76 44,70 Q40,56 30,54 Q28,42 38,34 Z M72,30 Q90,34 98,50)~"
     R"~( Q90,56 80,50 Q72,42 72,30 Z M70,72 Q86,66 96,76 Q92,94 76,100 Q70,88 70,72 Z" fill="#4fbf3a")~"
     R"~( stroke="#1d1b26" stroke-width="2.5"/>)~"
     R"~(<path d="M40,50 Q64,40 88,50" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.5"/>)~"},
    {"barn", R"~(<path d="M20,58 L40,30 H88 L108,58 V104 H20 Z" fill="#c62828")~" INK R"~(/>)~"
             R"~(<path d="M20,58 L40,30 H88 L108,58" fill="none" stroke="#ffffff" stroke-width="5"/>)~"
             R"~(<rect x="44" y="64" width="40" height="40" fill="#c62828" stroke="#ffffff" stroke-width="5"/>)~"
             R"~(<path d="M44,64 L84,104 M84,64 L44,104" stroke="#ffffff" stroke-width="5"/>)~"
             R"~(<rect x="56" y="40" width="16" height="12" fill="#ffffff"/>)~"},
    {"tractor", R"~(<path d="M40,48 H74 V30 H96 V74 H28 V58 Z" fill="#2f8f3a")~" INK R"~(/>)~"
                R"~(<rect x="80" y="36" width="12" height="18" fill="#bfe6ff"/>)~"
                R"~(<rect x="46" y="34" width="6" height="14" fill="#1d1b26"/>)~"
                R"~(<circle cx="86" cy="82" r="24" fill="#1d1b26"/><circle cx="86" cy="82" r="11" fill="#ffd23a"/>)~"
                R"~(<circle cx="38" cy="92" r="14" fill="#1d1b26"/><circle cx="38" cy="92" r="6" fill="#ffd23a"/>)~"},
    {"chess",
     R"~(<path d="M40,108 H88 V98 H82 L78,62 H88 V48 H80 V40 H72 V48 H68 V40 H60 V48 H56 V40 H48 V48 H40 V62 H50)~"
     R"~( L46,98 H40 Z" fill="#f4f4f4")~" INK R"~(/>)~"
     R"~(<path d="M50,62 H78" stroke="#1d1b26" stroke-width="4"/>)~"},
});

// Open lines get their outline by being drawn twice on the same path, first wide and dark, then
// narrower in colour. In omega the strokes are 18 and 10 wide, so (18 - 10) / 2 = 4 units of dark
// show on each side. The two copies of the path must stay identical, and the dark one must come
// first or it would cover the other. Such curves also need fill none, since SVG otherwise fills
// the area they enclose with black. The flag in merrox is 24 by 16, which gives three columns and
// two rows of 8-unit squares.
constexpr auto kLeagues = std::to_array<Drawing>({
    // An oval track with a chequered flag: an open circuit.
    {"merrox", R"~(<ellipse cx="80" cy="64" rx="38" ry="24" fill="none" stroke="#1d1b26" stroke-width="14"/>)~"
               R"~(<ellipse cx="80" cy="64" rx="38" ry="24" fill="none" stroke="#fff4dc" stroke-width="3")~"
               R"~( stroke-dasharray="8 6"/>)~"
               R"~(<path d="M74,22 V60" stroke="#1d1b26" stroke-width="4"/>)~"
               R"~(<path d="M76,22 H100 V38 H76 Z" fill="#ffffff" stroke="#1d1b26" stroke-width="2"/>)~"
               R"~(<path d="M76,22 H84 V30 H76 Z M92,22 H100 V30 H92 Z M84,30 H92 V38 H84 Z" fill="#1d1b26"/>)~"},
    {"omega",
     R"~(<path d="M52,98 H70 V86 C52,80 44,66 44,52 C44,34 60,24 80,24 C100,24 116,34 116,52 C116,66 108,80 90,86)~"
     R"~( V98 H108" fill="none" stroke="#1d1b26" stroke-width="18" stroke-linejoin="round"/>)~"
     R"~(<path d="M52,98 H70 V86 C52,80 44,66 44,52 C44,34 60,24 80,24 C100,24 116,34 116,52 C116,66 108,80 90,86)~"
     R"~( V98 H108" fill="none" stroke="#fff4dc" stroke-width="10" stroke-linejoin="round"/>)~"},
    // Two drive shafts crossed, each with its yokes.
    {"qv_shafts",
     R"~(<g transform="rotate(35 80 64)"><rect x="32" y="58" width="96" height="12" rx="4" fill="#c9ced6")~" INK
     R"~(/>)~"
     R"~(<rect x="30" y="50" width="12" height="28" rx="3" fill="#707880")~" INK R"~(/>)~"
     R"~(<rect x="118" y="50" width="12" height="28" rx="3" fill="#707880")~" INK R"~(/></g>)~"
     R"~(<g transform="rotate(-35 80 64)"><rect x="32" y="58" width="96" height="12" rx="4" fill="#c9ced6")~" INK
     R"~(/>)~"
     R"~(<rect x="30" y="50" width="12" height="28" rx="3" fill="#707880")~" INK R"~(/>)~"
     R"~(<rect x="118" y="50" width="12" height="28" rx="3" fill="#707880")~" INK R"~(/></g>)~"},
    // A spark plug throwing its spark.
    {"spitfire", R"~(<rect x="72" y="18" width="16" height="14" rx="3" fill="#c9ced6")~" INK R"~(/>)~"
                 R"~(<path d="M68,32 H92 L88,62 H72 Z" fill="#fdfdfd")~" INK R"~(/>)~"
                 R"~(<rect x="66" y="62" width="28" height="12" fill="#707880")~" INK R"~(/>)~"
                 R"~(<path d="M72,74 H88 V88 H72 Z" fill="#c9ced6" stroke="#1d1b26" stroke-width="3"/>)~"
                 R"~(<path d="M78,88 V94 H86" fill="none" stroke="#1d1b26" stroke-width="4"/>)~"
                 R"~(<path d="M82,100 L70,96 L76,104 L62,106 L78,110 L74,118 L88,106 Z" fill="#ffd23a")~"
                 R"~( stroke="#e8262a" stroke-width="2"/>)~"},
    // A cobra rising from a charmer's basket.
    {"snakecharmer",
     R"~(<path d="M54,78 H106 L100,104 H60 Z" fill="#c98a3a")~" INK R"~(/>)~"
     R"~(<path d="M58,88 H102 M62,96 H98" stroke="#8a5a22" stroke-width="3"/>)~"
     R"~(<path d="M80,80 C80,62 92,56 88,42" fill="none" stroke="#1d1b26" stroke-width="14" stroke-linecap="round"/>)~"
     R"~(<path d="M80,80 C80,62 92,56 88,42" fill="none" stroke="#4fbf3a" stroke-width="8" stroke-linecap="round"/>)~"
     R"~(<path d="M88,18 C104,22 106,42 92,50 H84 C70,42 72,22 88,18 Z" fill="#4fbf3a")~" INK R"~(/>)~"
     R"~(<circle cx="83" cy="32" r="2.5" fill="#1d1b26"/><circle cx="93" cy="32" r="2.5" fill="#1d1b26"/>)~"},
    // A sheaf of wheat under the sun.
    {"punjab",
     R"~(<circle cx="80" cy="40" r="18" fill="#ffb21a"/>)~"
     R"~(<g fill="none" stroke="#1d1b26" stroke-width="9" stroke-linecap="round">)~"
     R"~(<path d="M80,104 V40 M80,104 Q70,70 58,44 M80,104 Q90,70 102,44"/></g>)~"
     R"~(<g fill="none" stroke="#f2cc62" stroke-width="5" stroke-linecap="round">)~"
     R"~(<path d="M80,104 V40 M80,104 Q70,70 58,44 M80,104 Q90,70 102,44"/></g>)~"
     R"~(<g fill="#f2cc62" stroke="#1d1b26" stroke-width="2.5">)~"
     R"~(<ellipse cx="80" cy="32" rx="6" ry="12"/><ellipse cx="56" cy="38" rx="6" ry="12" transform="rotate(-25 56 38)"/>)~"
     R"~(<ellipse cx="104" cy="38" rx="6" ry="12" transform="rotate(25 104 38)"/></g>)~"
     R"~(<path d="M66,82 H94" stroke="#c62828" stroke-width="7"/>)~"},
});

// The landmark stands on the ground line (y 96) in the middle of the picture.
constexpr auto kVenues = std::to_array<Drawing>({
    {"farm",
     R"~(<path d="M70,96 V62 L84,46 H112 L126,62 V96 Z" fill="#c62828" stroke="#1d1b26" stroke-width="3"/>)~"
     R"~(<path d="M88,96 V70 H108 V96 M88,70 L108,96 M108,70 L88,96" fill="none" stroke="#ffffff" stroke-width="3"/>)~"
     R"~(<rect x="132" y="40" width="16" height="56" fill="#b0b8c0" stroke="#1d1b26" stroke-width="3"/>)~"
     R"~(<path d="M132,40 Q140,28 148,40" fill="#8a949e" stroke="#1d1b26" stroke-width="3"/>)~"},
    // The indoor stadium: a great dome with its ribs and lights.
    {"indianapolis",
     R"~(<path d="M30,96 V80 Q96,18 162,80 V96 Z" fill="#d8dde4" stroke="#1d1b26" stroke-width="3"/>)~"
     R"~(<path d="M50,96 V70 M72,96 V52 M96,96 V46 M120,96 V52 M142,96 V70" stroke="#8a949e" stroke-width="3"/>)~"
     R"~(<path d="M30,84 H162" stroke="#c62828" stroke-width="5"/>)~"
     R"~(<g fill="#fff2b0"><circle cx="40" cy="60" r="4"/><circle cx="152" cy="60" r="4"/></g>)~"},
    // Red desert mesas.
    {"roswell", R"~(<path d="M14,96 L26,58 H74 L86,96 Z M104,96 L112,70 H150 L160,96 Z" fill="#b8442a")~"
                R"~( stroke="#1d1b26" stroke-width="3"/>)~"
                R"~(<path d="M26,58 H74 M112,70 H150" stroke="#e0784a" stroke-width="4"/>)~"},
    // A red hill with a cross on its top.
    {"tijuana", R"~(<path d="M10,96 Q70,34 96,36 Q124,38 182,96 Z" fill="#c0502e" stroke="#1d1b26" stroke-width="3"/>)~"
                R"~(<path d="M96,36 V12 M88,20 H104" stroke="#fff4dc" stroke-width="4"/>)~"},
    // The savannah: a flat-topped acacia in the dry grass.
    {"tanzania", R"~(<path d="M120,96 Q140,84 160,96 Z" fill="#c9a04a"/>)~"
                 R"~(<path d="M92,96 V62 L76,50 M92,70 L108,52" fill="none" stroke="#3a2414" stroke-width="6"/>)~"
                 R"~(<ellipse cx="92" cy="48" rx="44" ry="10" fill="#3f5a22" stroke="#1d1b26" stroke-width="2"/>)~"},
    // The fairground's Ferris wheel.
    {"hamburg",
     R"~(<circle cx="96" cy="54" r="34" fill="none" stroke="#1d1b26" stroke-width="5"/>)~"
     R"~(<path d="M96,20 V88 M62,54 H130 M72,30 L120,78 M120,30 L72,78" stroke="#1d1b26" stroke-width="2.5"/>)~"
     R"~(<g fill="#e8262a" stroke="#1d1b26" stroke-width="1.5"><rect x="91" y="14" width="10" height="9"/>)~"
     R"~(<rect x="91" y="86" width="10" height="9"/><rect x="57" y="50" width="10" height="9"/>)~"
     R"~(<rect x="125" y="50" width="10" height="9"/><rect x="67" y="26" width="10" height="9"/>)~"
     R"~(<rect x="115" y="26" width="10" height="9"/><rect x="67" y="74" width="10" height="9"/>)~"
     R"~(<rect x="115" y="74" width="10" height="9"/></g>)~"
     R"~(<path d="M80,96 L96,54 L112,96" fill="none" stroke="#1d1b26" stroke-width="4"/>)~"},
    // The golden temple with its domes, over its pool.
    {"kolkata",
     R"~(<rect x="48" y="62" width="96" height="34" fill="#f2c230" stroke="#1d1b26" stroke-width="3"/>)~"
     R"~(<path d="M70,62 Q70,32 96,24 Q122,32 122,62 Z" fill="#f7d24a" stroke="#1d1b26" stroke-width="3"/>)~"
     R"~(<path d="M96,24 V12" stroke="#1d1b26" stroke-width="3"/>)~"
     R"~(<path d="M48,62 Q48,46 58,42 Q68,46 68,62 Z M124,62 Q124,46 134,42 Q144,46 144,62 Z" fill="#f7d24a")~"
     R"~( stroke="#1d1b26" stroke-width="3"/>)~"
     R"~(<g fill="#8a5a10"><path d="M62,96 V78 Q68,70 74,78 V96 Z M90,96 V76 Q96,68 102,76 V96 Z M118,96 V78)~"
     R"~( Q124,70 130,78 V96 Z"/></g>)~"},
    // A canyon: two sheer walls.
    {"willcox", R"~(<path d="M0,96 V40 L22,36 L40,48 L66,44 L78,96 Z M192,96 V34 L170,38 L150,50 L126,46 L114,96 Z")~"
                R"~( fill="#a85a32" stroke="#1d1b26" stroke-width="3"/>)~"
                R"~(<path d="M8,60 H60 M10,76 H70 M184,58 H134 M182,76 H122" stroke="#7a3a1e" stroke-width="3"/>)~"},
    // The city's towers.
    {"metro_city",
     R"~(<g fill="#4a5868" stroke="#1d1b26" stroke-width="2.5"><rect x="30" y="50" width="22" height="46"/>)~"
     R"~(<rect x="56" y="26" width="24" height="70"/><rect x="84" y="12" width="22" height="84"/>)~"
     R"~(<rect x="110" y="40" width="26" height="56"/><rect x="140" y="58" width="20" height="38"/></g>)~"
     R"~(<path d="M95,12 V2" stroke="#1d1b26" stroke-width="3"/>)~"
     R"~(<g fill="#ffe08a"><rect x="61" y="34" width="5" height="5"/><rect x="70" y="46" width="5" height="5"/>)~"
     R"~(<rect x="89" y="22" width="5" height="5"/><rect x="97" y="40" width="5" height="5"/>)~"
     R"~(<rect x="116" y="50" width="5" height="5"/><rect x="126" y="64" width="5" height="5"/>)~"
     R"~(<rect x="36" y="60" width="5" height="5"/></g>)~"},
    // The great pyramid and a smaller one.
    {"giza", R"~(<path d="M40,96 L96,22 L152,96 Z" fill="#e0b86a" stroke="#1d1b26" stroke-width="3"/>)~"
             R"~(<path d="M96,22 L110,96 L152,96 Z" fill="#b8904a"/>)~"
             R"~(<path d="M132,96 L156,66 L180,96 Z" fill="#d4a85a" stroke="#1d1b26" stroke-width="3"/>)~"},
    // A ridge of dark pines.
    {"littlerock",
     R"~(<path d="M0,96 Q60,50 110,58 Q150,64 192,82 V96 Z" fill="#2e5a2a"/>)~"
     R"~(<g fill="#1f4a22" stroke="#1d1b26" stroke-width="2">)~"
     R"~(<path d="M40,96 L52,58 L64,96 Z"/><path d="M64,96 L78,48 L92,96 Z"/><path d="M92,96 L104,54 L116,96 Z"/>)~"
     R"~(<path d="M116,96 L128,62 L140,96 Z"/><path d="M20,96 L30,70 L40,96 Z"/></g>)~"},
    // A highland castle on its island.
    {"dornie",
     R"~(<path d="M40,96 Q96,84 152,96 Z" fill="#5a6a40"/>)~"
     R"~(<g fill="#9a9088" stroke="#1d1b26" stroke-width="3">)~"
     R"~(<path d="M58,92 V50 H66 V56 H74 V50 H82 V56 H90 V50 H98 V92 Z"/>)~"
     R"~(<path d="M98,92 V30 H106 V36 H114 V30 H122 V36 H130 V30 H138 V92 Z"/></g>)~"
     R"~(<g fill="#1d1b26"><rect x="114" y="48" width="8" height="12"/><rect x="74" y="66" width="8" height="10"/>)~"
     R"~(<path d="M110,92 V80 Q118,72 126,80 V92 Z"/></g>)~"},
});

#undef INK

// Shared lookup for the three tables. The span takes its length at run time, so arrays of
// different sizes go through one plain function with no template, and a new entry needs no count
// changed anywhere. The match is exact and case-sensitive: the keys are all lower case, so "Alien"
// finds nothing where "alien" does. The search is linear and stops at the first match, so if a key
// were entered twice in one table the later drawing could not be reached.
std::string Find(std::span<const Drawing> drawings, std::string_view name) {
  // The projection makes the search compare the name with the first half of each pair, the key,
  // and leave the markup alone. The result is an iterator to the whole entry, which is how the
  // next step can reach the drawing from it. It points into a table with static lifetime, so it
  // stays valid although the span itself is only a local parameter.
  const auto found = std::ranges::find(drawings, name, &Drawing::first);
  // The end test has to come before the entry is read, because the end iterator refers to no
  // element. An unknown name is therefore an ordinary result, an empty string and no exception,
  // and callers can test for it with empty(). The conversion is spelled out because std::string
  // does not convert implicitly from a string_view. It copies the characters, so the caller owns
  // the text and may wrap or edit it without touching the table; it also means that each
  // successful call copies the whole drawing.
  return found == drawings.end() ? std::string{} : std::string{found->second};
}

}  // namespace

// The round badges and the rotations in this table centre on (64, 64), and the shapes keep within
// 0 to 128 both ways, so a view box of 0 0 128 128 shows a team emblem whole. A new emblem should
// keep to that square with its outline counted in: a stroke 4 wide reaches 2 units beyond the path
// on each side, so a circle of radius 40 about the centre covers 22 to 106.
std::string TeamEmblem(std::string_view logo) {
  // Shapes paint in the order they stand in the string, so backgrounds come first and eyes,
  // stripes and highlights last; moving a piece can hide another. Some curves depend on matching
  // numbers. The spiral on the bale starts at x 80 - 4 = 76 and runs through half circles of
  // radius 4, 9, 14 and 19, each with an end point twice its radius away, so x goes to 84, 66, 94
  // and 56. That keeps it inside the bale's round face of radius 30, which spans 50 to 110.
  // Changing a radius means changing its end point too.
  return Find(kTeams, logo);
}

// League emblems are laid out about x 80 and not x 64, with the same middle height of 64 as the
// team emblems, so they suit a frame 160 wide and 128 high. Shown in the square frame of a team
// emblem, one would sit 80 - 64 = 16 units too far right, and the parts beyond x 128 would fall
// outside: the yokes in qv_shafts reach x 130 even before they are turned. The crossed shafts turn
// by 35 and -35 degrees about (80, 64), which is also the middle of each bar, so they cross at
// their centres.
std::string LeagueEmblem(std::string_view league_texture) {
  // The drawings carry no id attributes and no references to other elements, so several can stand
  // in one document without clashing, and a new drawing should keep to that. They do inherit
  // presentation attributes they leave unset: a shape with a fill but no stroke stays without an
  // outline only as long as the element wrapped round it sets no stroke. Shapes with no fill of
  // their own likewise rely on the SVG default of black or on the group they stand in.
  return Find(kLeagues, league_texture);
}

// Landmarks use a wider and lower frame than the emblems. They are grouped about x 96 and the
// broadest, willcox and littlerock, run from x 0 to 192, while shapes stand on y 96 and rise
// towards y 0. The caller's ground should therefore meet the picture at y 96, or the buildings
// will float or sink. In willcox the two walls end at x 78 and x 114 on the ground, which leaves a
// gap of 36 units centred on 96. The picture holds the landmark alone, with no sky or ground
// behind it.
std::string VenueLandmark(std::string_view venue_texture) {
  // Only the venue table is searched, so a name that belongs to another one, such as "tornado",
  // gives an empty string here. Where a landmark is built from repeated parts, their places follow
  // from one another. The wheel in hamburg has its hub at (96, 54) and a radius of 34, so its
  // diagonal spokes end about 34 x 0.707 = 24 units away each way, at 72 and 120 across and 30 and
  // 78 down. The cabins are 10 by 9 boxes set around those ends, so a new radius means moving
  // spokes and cabins together.
  return Find(kVenues, venue_texture);
}

}  // namespace content::emblems
