/*
 * Builds the gallery's settings in one pass over the configuration file: a callback drops the
 * records the keep rule rejects, adds each face to the list and lets a later directory record
 * replace an earlier one.
 */
#include "pictures/gallery_config.h"

#include "config/name_text.h"

namespace pelk::pictures {

namespace {
// Positions count from 1, after a one-character flag: the player name fills 2 to 26, the file name
// 27 to 34.
constexpr int kPlayerNamePosition = 2, kPlayerNameWidth = 25;
constexpr int kFileNamePosition = 27, kFileNameWidth = 8;
constexpr std::string_view kFaceExtension = ".FCE";
}  // namespace

GalleryConfig ReadGalleryConfig(pc::Machine& machine, std::string_view path) {
  GalleryConfig config;
  ScanConfigFile(
      machine,
      [&](std::int64_t, const ConfigRecord& record) {
        if (!IsKeptRecord(record)) return;
        if (record.Kind == kind::kFace) {
          config.faces.push_back({record.Field(kPlayerNamePosition, kPlayerNameWidth),
                                  TrimTrailingBlanks(record.Field(kFileNamePosition, kFileNameWidth)) +
                                      std::string(kFaceExtension)});
        } else if (record.Kind == kind::kFaceDir) {
          // Without a blank, find gives npos and substr keeps all the data.
          config.FaceDir = record.Data.substr(0, record.Data.find(' '));
        }
      },
      path);
  return config;
}

}  // namespace pelk::pictures
