#pragma once
// A long OGG Vorbis clip (the music) decoded a block at a time while it plays, instead of being
// held decoded: its compressed bytes are shared, each playing voice has its own decoder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;
struct _SDL_AudioStream;

namespace engine::audio {

class VorbisStream {
  public:
    /// A decoder at the start of the clip, giving the output layout played `pitch` times
    /// faster (pitch > 0); nothing, with the reason in error, when the bytes are not Vorbis.
    static std::unique_ptr<VorbisStream> open(std::shared_ptr<const std::string> encoded,
                                              float pitch, bool loop, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    /// Fills `frames` frames of the output layout: after the clip's end it starts again when
    /// looping, else gives silence. Runs on the audio thread once the stream plays.
    void read(std::int16_t* out, std::size_t frames);

  private:
    VorbisStream() = default;
    // Decodes one block into the converter; false once a clip that does not loop has ended.
    bool decodeBlock();

    std::shared_ptr<const std::string> _encoded;  // the decoder reads from these bytes
    stb_vorbis* _decoder = nullptr;
    _SDL_AudioStream* _converter = nullptr;
    std::vector<short> _block;  // one decoded block, reused so the audio thread never allocates
    int _channels = 0;
    bool _loop = false;
    bool _ended = false;
};

}  // namespace engine::audio
