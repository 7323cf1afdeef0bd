#pragma once
// The pictures of the bonus gallery: entry n (1..46) shows data/<id>.asf. The
// story records an entry as seen in the step that shows its picture.
#include <array>

inline constexpr int kGalleryEntryCount = 46;

inline constexpr std::array<const char*, kGalleryEntryCount + 1> kGalleryPicture = {
    "",                                                    // entries count from 1
    "2011", "2012", "2013", "2014", "2015", "2016", "2017", // 1..7
    "2021", "2031",                                        // 8, 9
    "3101", "3102", "3103", "3104", "3105",                // 10..14
    "3211", "3212", "3213", "3221", "3222", "3223",        // 15..20
    "3311", "3312", "3313", "3321", "3322", "3323",        // 21..26
    "3401", "3402", "3403",                                // 27..29
    "3511", "3512", "3513", "3521", "3522", "3523",        // 30..35
    "3601", "3602", "3603", "3604", "3605",                // 36..40
    "3701", "3702", "3703", "3704", "3804", "3903",        // 41..46
};

// The picture shown when the gallery opens and after the last seen entry.
inline constexpr char kGalleryCover[] = "8001";
