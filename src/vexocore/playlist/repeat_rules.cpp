#include "vexocore/playlist/repeat_rules.h"

#include <algorithm>
#include <set>

#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

TrackName Lowered(const TrackName& name) { return {ToLower(name.artist), ToLower(name.title)}; }

/// The names of some lists' music, ready for looking up lowered names.
class MusicNames {
 public:
  MusicNames(std::initializer_list<const Playitemlist*> lists) {
    for (const Playitemlist* list : lists) {
      for (const Playitem& item : *list) {
        if (item.Type == ItemType::kMusic) Add(Lowered({item.Artist, item.Title}));
      }
    }
  }

  bool HasArtist(const TrackName& name) const { return artists_.contains(name.artist); }
  bool HasTitle(const TrackName& name) const { return titles_.contains(name.title); }
  bool HasSong(const TrackName& name) const { return songs_.contains({name.artist, name.title}); }

 private:
  void Add(const TrackName& name) {
    if (!name.artist.empty()) artists_.insert(name.artist);
    if (!name.title.empty()) titles_.insert(name.title);
    if (!name.artist.empty() && !name.title.empty()) songs_.insert({name.artist, name.title});
  }

  std::set<std::string> artists_;
  std::set<std::string> titles_;
  std::set<std::pair<std::string, std::string>> songs_;
};

bool SharesArtistWords(const std::string& path, const Stringlist& artists) {
  Stringlist words = Split(ToLower(NameOfFile(path).artist), " ");
  std::erase(words, "");
  if (words.empty()) return false;
  words.resize(2);
  return std::ranges::any_of(artists, [&](const std::string& artist) {
    return artist.find(words[0]) != artist.npos && artist.find(words[1]) != artist.npos;
  });
}

}  // namespace

TrackName NameOfFile(std::string_view path) {
  return SplitName(ReplaceAll(ReplaceAll(RemoveExt(BaseName(path)), "_", " "), "  ", " "));
}

RepeatRule FreshListRule(const Surroundings& around) {
  return [taken = MusicNames{&around.played, &around.channels, &around.planned},
          double_artist = around.double_artist](const std::string& path) {
    const TrackName name = Lowered(NameOfFile(path));
    const bool repeats = taken.HasTitle(name) || (double_artist && taken.HasArtist(name));
    return repeats ? Verdict::kRefuse : Verdict::kAccept;
  };
}

RepeatRule RefillRule(const Surroundings& around) {
  return [recent = MusicNames{&around.played, &around.channels},
          coming = MusicNames{&around.channels, &around.planned},
          double_artist = around.double_artist](const std::string& path) {
    const TrackName name = Lowered(NameOfFile(path));
    if (recent.HasSong(name)) return Verdict::kRetire;
    const bool artist_repeats = double_artist && (recent.HasArtist(name) || coming.HasArtist(name));
    return artist_repeats || coming.HasTitle(name) ? Verdict::kRefuse : Verdict::kAccept;
  };
}

RepeatRule GapRule(const Surroundings& around) {
  Stringlist played, loaded, artists;
  for (const Playitem& item : around.played) played.push_back(item.Track);
  for (const Playitem& item : around.channels) loaded.push_back(item.Track);
  if (around.double_artist) {
    for (const Playitem& item : around.channels) artists.push_back(ToLower(item.Artist));
    for (const Playitem& item : around.planned) artists.push_back(ToLower(item.Artist));
  }
  return [=](const std::string& path) {
    if (Contains(played, Trim(RemoveExt(BaseName(path))))) return Verdict::kRefuse;
    const bool repeats = Contains(loaded, path) || SharesArtistWords(path, artists);
    return repeats ? Verdict::kPassOver : Verdict::kAccept;
  };
}

}  // namespace vexo::core
