/*
 * Converts UTF-16 to text in several encodings, split into runs that each record an output offset
 * and a target. A create function builds the list of targets in order of preference, and both
 * public conversions go through Convert. That picks ConvertRuns, which chooses a target character
 * by character, or ConvertSingle, which settles on one for the whole text. Both write through a
 * RunWriter, which opens runs, closes shift states and tracks the output. Convert then copies the
 * runs out and settles the final status.
 */
#include "toolbox/text/UnicodeToTextRun.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ConversionEngine.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UnicodeTables.h"

#include <new>
#include <vector>

using grix::text::CodecStop;
using grix::text::ConversionCounts;
using grix::text::FallbackSettings;
using grix::text::TextCodec;

namespace {

// The survey of installed scripts includes this one.
constexpr ScriptCode kLastScript = smUninterp;

// One encoding that output can be written in. The two codecs are separate objects because trying
// out a character changes a codec's state, and the writer's state must still match the bytes
// already written.
struct Target {
    TextEncoding encoding;
    ScriptCode script;
    std::unique_ptr<TextCodec> codec; // writes the output
    std::unique_ptr<TextCodec> probe; // tells whether a character fits, without touching the writer's state
};

} // namespace

// The order of the targets is their order of preference. Runs refer to them by index, so the list
// stays as it is once the converter has been handed out.
struct OpaqueUnicodeToTextRunInfo {
    std::vector<Target> targets;
};

namespace {

ScriptCode ScriptOf(TextEncoding encoding)
{
    // An encoding that has no script information still gets a target, with this value as its
    // script.
    ScriptCode script = kTextScriptDontCare;
    if (RevertTextEncodingToScriptInfo(encoding, &script, nullptr, nullptr) != noErr)
        return kTextScriptDontCare;
    return script;
}

// Length in units of the character at the start: a surrogate pair counts as one.
size_t CharacterLength(const UniChar* text, size_t units)
{
    return grix::text::IsHighSurrogate(text[0]) && units > 1 && grix::text::IsLowSurrogate(text[1]) ? 2 : 1;
}

// Tries one character on the probe and throws the bytes away. It counts as held only if the codec
// finishes and has consumed every unit of it.
bool Holds(Target& target, const UniChar* character, size_t units)
{
    UInt8 bytes[16];
    UInt8* out = bytes;
    const UniChar* in = character;
    // Without this, state left by an earlier trial could influence the answer.
    target.probe->Reset();
    return target.probe->Encode(in, character + units, out, bytes + sizeof bytes) == CodecStop::kDone
        && in == character + units;
}

// How many characters of the text the target lacks.
size_t MissingCharacters(Target& target, const UniChar* text, size_t units)
{
    // Gives each unit the same 16 bytes that Holds gives a character. The output is not used, so
    // each round writes from the start of the buffer again.
    std::vector<UInt8> scratch(16 * units + 16);
    size_t missing = 0;
    const UniChar* in = text;
    const UniChar* const end = text + units;
    // Reset once and not per character, because the text is tried as one continuous stream.
    target.probe->Reset();
    while (in < end) {
        UInt8* out = scratch.data();
        if (target.probe->Encode(in, end, out, scratch.data() + scratch.size()) == CodecStop::kDone)
            break;
        // The codec has stopped on a character it cannot write. Stepping over all of it makes a
        // surrogate pair count as one missing character, not two.
        if (in < end) {
            in += CharacterLength(in, size_t(end - in));
            ++missing;
        }
    }
    return missing;
}

// The run the output is written in, opened only once something of it is written.
class RunWriter {
public:
    RunWriter(OpaqueUnicodeToTextRunInfo& info, OptionBits flags, UInt8* output, size_t outputLength,
              ItemCount runCapacity)
        : mInfo(info), mFlags(flags), mOutput(output), mOut(output), mOutEnd(output + outputLength),
          mRunCapacity(runCapacity)
    {
    }

    // The offset is in bytes from the start of the output; target is an index into the converter's
    // list.
    struct Run {
        size_t offset;
        size_t target;
    };

    int Current() const { return mCurrent; }
    const std::vector<Run>& Runs() const { return mRuns; }
    size_t Written() const { return size_t(mOut - mOutput); }
    bool UsedFallbacks() const { return mUsedFallbacks; }

    // Writes characters from in in the target's encoding, as many as it holds (all of them, or the first only
    // when whole is false); a character it lacks goes through its fallbacks when fallback is set. Moves in
    // past what was written; noErr, or the status that stops the conversion.
    OSStatus Write(size_t target, const UniChar*& in, const UniChar* end, bool whole, bool fallback)
    {
        // Changing target ends the current run. The run limit is checked first, so that running
        // out of records adds no bytes to the output.
        if (int(target) != mCurrent) {
            if (mRuns.size() == mRunCapacity)
                return kTECArrayFullErr;
            // The old codec must return to its initial shift state before bytes of another
            // encoding follow.
            if (mCurrent >= 0 && !mInfo.targets[size_t(mCurrent)].codec->FinishEncode(mOut, mOutEnd))
                return kTECOutputBufferFullStatus;
            // The codec may still hold state from an earlier run or an earlier conversion, and a
            // new run has to start from the initial state.
            mInfo.targets[target].codec->Reset();
        }
        TextCodec& codec = *mInfo.targets[target].codec;
        // Taken after the old run was closed, so its closing bytes count as part of that run and
        // the new one starts behind them.
        UInt8* const runStart = mOut;
        const UniChar* const start = in;
        const UniChar* const stop = whole ? end : in + CharacterLength(in, size_t(end - in));
        OSStatus status = noErr;
        if (fallback) {
            // Only the caller's last character may be cut short (a lone high surrogate waiting for its pair).
            OptionBits flags =
                (mFlags | kUnicodeKeepInfoMask) & ~(kUnicodeLooseMappingsMask | kUnicodeStringUnterminatedMask);
            if (stop == end)
                flags |= mFlags & kUnicodeStringUnterminatedMask;
            // The settings passed are empty, so no caller's handler takes part here.
            ConversionCounts counts;
            const OSStatus encoded = grix::text::EncodeFromUnicode(codec, FallbackSettings {}, in,
                                                                   size_t(stop - in) * sizeof(UniChar), flags, mOut,
                                                                   size_t(mOutEnd - mOut), counts);
            in += counts.read / sizeof(UniChar);
            // The engine counts in bytes: read is divided into units above, while written applies
            // to the byte pointer directly.
            mOut += counts.written;
            // A used fallback does not stop the conversion; it is remembered for Convert to report
            // at the end. A buffer too small for this piece becomes a plain full buffer, since
            // Convert alone can tell whether anything was written before.
            if (encoded == kTECUsedFallbacksStatus)
                mUsedFallbacks = true;
            else if (encoded != noErr)
                status = encoded == kTECBufferBelowMinimumSizeErr ? kTECOutputBufferFullStatus : encoded;
        } else if (codec.Encode(in, stop, mOut, mOutEnd) == CodecStop::kOutputFull) {
            // Only a full buffer is reported. When the codec stops at a character it lacks, the
            // status stays noErr and in is left on that character, which the callers notice by
            // comparing in with the end.
            status = kTECOutputBufferFullStatus;
        }
        // The run is recorded only after some input has been consumed, so a first write that fails
        // leaves no empty run behind.
        if (in != start && int(target) != mCurrent) {
            mRuns.push_back({size_t(runStart - mOutput), target});
            mCurrent = int(target);
        }
        return status;
    }

    // Closes the last run's shift state; false when that does not fit.
    bool Finish()
    {
        // With no run opened there is nothing to close.
        return mCurrent < 0 || mInfo.targets[size_t(mCurrent)].codec->FinishEncode(mOut, mOutEnd);
    }

private:
    OpaqueUnicodeToTextRunInfo& mInfo;
    OptionBits mFlags;
    // Start of the output, from which run offsets and the written length are measured; mOut is the
    // next free byte.
    UInt8* mOutput;
    UInt8* mOut;
    UInt8* mOutEnd;
    ItemCount mRunCapacity;
    std::vector<Run> mRuns;
    // Index of the target of the open run, or -1 until the first character has been written.
    int mCurrent = -1;
    bool mUsedFallbacks = false;
};

// Each character in the first target that holds it (or the current one, keeping the encoding).
OSStatus ConvertRuns(OpaqueUnicodeToTextRunInfo& info, const UniChar* text, size_t units, OptionBits flags,
                     RunWriter& writer, size_t& outRead)
{
    // Say the first target holds a and b, and the second holds b and c. The text "acb" gives three
    // runs, first, second, first; with this flag the second target keeps b, which leaves two.
    const bool keepSame = flags & kUnicodeKeepSameEncodingMask;
    const UniChar* in = text;
    const UniChar* const end = text + units;
    OSStatus status = noErr;
    while (in < end && status == noErr) {
        const size_t length = CharacterLength(in, size_t(end - in));
        const int current = writer.Current();
        int chosen = -1;
        // The current target is asked before the list, so an earlier target does not take the
        // character back while the flag is set.
        if (keepSame && current >= 0 && Holds(info.targets[size_t(current)], in, length))
            chosen = current;
        for (size_t t = 0; chosen < 0 && t < info.targets.size(); ++t) {
            if (Holds(info.targets[t], in, length))
                chosen = int(t);
        }
        // No target holds the character. With fallbacks on, this one character goes through them
        // in the current target, or in the first one if nothing has been written yet, and the
        // search starts again with the next.
        if (chosen < 0) {
            if (!(flags & kUnicodeUseFallbacksMask)) {
                status = kTECUnmappableElementErr;
                break;
            }
            status = writer.Write(size_t(current >= 0 ? current : 0), in, end, false, true);
            continue;
        }
        // The first target, or the one kept, takes every character that follows while it holds them.
        const bool whole = keepSame || chosen == 0;
        // A later target that is not being kept gets one character at a time, so that the text can
        // return to a preferred target as soon as that one holds the next character.
        const UniChar* before = in;
        status = writer.Write(size_t(chosen), in, end, whole, false);
        // A write that moves nothing must end the loop, or it would repeat for ever.
        if (status == noErr && in == before)
            status = kTECOutputBufferFullStatus; // not even one character fitted
    }
    // Reached on each way out, so the caller learns how far the text got even after an error.
    outRead = size_t(in - text);
    return status;
}

// The whole text in one target: the first that holds all of it, else the one that holds the most.
OSStatus ConvertSingle(OpaqueUnicodeToTextRunInfo& info, const UniChar* text, size_t units, OptionBits flags,
                       RunWriter& writer, size_t& outRead)
{
    size_t best = 0;
    // The largest value there is, so the first target's count replaces it.
    size_t fewest = size_t(-1);
    // Stops at the first target that lacks nothing. The strict comparison lets the earlier target
    // win a tie: with 2, 1 and 1 missing, the second is chosen.
    for (size_t t = 0; t < info.targets.size() && fewest > 0; ++t) {
        const size_t missing = MissingCharacters(info.targets[t], text, units);
        if (missing < fewest) {
            fewest = missing;
            best = t;
        }
    }
    const UniChar* in = text;
    const UniChar* const end = text + units;
    OSStatus status = noErr;
    // Each round writes as much as the target holds, then sends the one character that stopped it
    // through the fallbacks. The text "abXc" with X missing takes "ab", then X, then "c" in the
    // second round.
    while (in < end && status == noErr) {
        const UniChar* before = in;
        status = writer.Write(best, in, end, true, false);
        if (status != noErr || in == end)
            break;
        // The write ended early with noErr, so in stands on a character the target lacks. It is
        // not counted as read.
        if (!(flags & kUnicodeUseFallbacksMask)) {
            status = kTECUnmappableElementErr;
            break;
        }
        status = writer.Write(best, in, end, false, true);
        // The position was noted before both writes, so progress in either of them lets the loop
        // go on.
        if (status == noErr && in == before)
            status = kTECOutputBufferFullStatus;
    }
    outRead = size_t(in - text);
    return status;
}

// Shared by the two public conversions, which differ only in the record that fill writes for a
// run.
template <class RunRecord, class Fill>
OSStatus Convert(UnicodeToTextRunInfo info, ByteCount unicodeLength, const UniChar unicode[], OptionBits flags,
                 ItemCount offsetCount, ItemCount* outOffsetCount, ByteCount outputBufferLength,
                 ByteCount* outInputRead, ByteCount* outOutputLength, LogicalAddress outText,
                 ItemCount runBufferLength, ItemCount* outRunCount, RunRecord outRuns[], Fill fill)
{
    // Cleared ahead of the argument check, so the count is 0 even when paramErr is returned.
    if (outOffsetCount)
        *outOffsetCount = 0;
    if (!info || (unicodeLength && !unicode) || (outputBufferLength && !outText) || !outInputRead
        || !outOutputLength || !outRunCount || (runBufferLength && !outRuns) || offsetCount != 0)
        return paramErr;
    // Rounds down, which leaves an odd last byte for the check after the conversion.
    const size_t units = unicodeLength / sizeof(UniChar);
    RunWriter writer(*info, flags, static_cast<UInt8*>(outText), outputBufferLength, runBufferLength);
    size_t read = 0;
    OSStatus status = (flags & kUnicodeTextRunMask) ? ConvertRuns(*info, unicode, units, flags, writer, read)
                                                      : ConvertSingle(*info, unicode, units, flags, writer, read);
    // With 5 bytes, two units are converted and one byte remains. That is a partial character if
    // more text may follow, and malformed input if not. An earlier error takes precedence.
    if (status == noErr && (unicodeLength % sizeof(UniChar)))
        status = (flags & kUnicodeStringUnterminatedMask) ? kTECPartialCharErr : kTextMalformedInputErr;
    // Unterminated text leaves its last shift state open, so no closing bytes are added for it.
    if (status == noErr && !(flags & kUnicodeStringUnterminatedMask) && !writer.Finish())
        status = kTECOutputBufferFullStatus;
    const std::vector<RunWriter::Run>& runs = writer.Runs();
    // The runs are copied out after a failure as well, as they describe the bytes already written.
    // Write refuses to open more than runBufferLength of them, so this stays inside the caller's
    // array.
    for (size_t i = 0; i < runs.size(); ++i)
        fill(outRuns[i], ByteOffset(runs[i].offset), info->targets[runs[i].target]);
    *outRunCount = ItemCount(runs.size());
    *outInputRead = ByteCount(read * sizeof(UniChar));
    *outOutputLength = ByteCount(writer.Written());
    // Tells a buffer too small for anything at all from one that filled up along the way, where a
    // caller can carry on with the rest.
    if (status == kTECOutputBufferFullStatus && read == 0 && writer.Written() == 0)
        return kTECBufferBelowMinimumSizeErr;
    // Replaces noErr alone, so an error is not hidden by the news that fallbacks were used.
    if (status == noErr && writer.UsedFallbacks())
        return kTECUsedFallbacksStatus;
    return status;
}

// Makes the writer and the probe for one encoding and adds them at the end of the list, which is
// the least preferred place. If either codec is unavailable, the list stays unchanged.
OSStatus AddTarget(OpaqueUnicodeToTextRunInfo& info, TextEncoding encoding, ScriptCode script)
{
    Target target {encoding, script, grix::text::MakeTextCodec(encoding), grix::text::MakeTextCodec(encoding)};
    if (!target.codec || !target.probe)
        return kTextUnsupportedEncodingErr;
    info.targets.push_back(std::move(target));
    return noErr;
}

// Hands ownership to the caller, who gives it back through DisposeUnicodeToTextRunInfo. Until the
// release the unique_ptr frees everything on an early return. A converter without targets is
// refused, because the conversions use the first target without checking that it exists.
OSStatus Publish(std::unique_ptr<OpaqueUnicodeToTextRunInfo>& info, UnicodeToTextRunInfo* outInfo)
{
    if (info->targets.empty())
        return paramErr;
    *outInfo = info.release();
    return noErr;
}

} // namespace

OSStatus CreateUnicodeToTextRunInfoByEncoding(ItemCount count, const TextEncoding encodings[],
                                              UnicodeToTextRunInfo* outInfo)
{
    // A count of 0 passes this check but ends as paramErr in Publish, since no target is added.
    if (!outInfo || (count && !encodings))
        return paramErr;
    // Allocation failures are turned into memFullErr here, so they do not leave the function as
    // exceptions.
    try {
        auto info = std::make_unique<OpaqueUnicodeToTextRunInfo>();
        for (ItemCount i = 0; i < count; ++i) {
            // One encoding without a converter refuses the whole list, and the targets made so far
            // are freed.
            if (OSStatus err = AddTarget(*info, encodings[i], ScriptOf(encodings[i])); err != noErr)
                return err;
        }
        return Publish(info, outInfo);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
}

OSStatus CreateUnicodeToTextRunInfoByScriptCode(ItemCount count, const ScriptCode scripts[],
                                                UnicodeToTextRunInfo* outInfo)
{
    if (!outInfo || (count && !scripts))
        return paramErr;
    std::vector<ScriptCode> chosen;
    try {
        // A count of 0 asks for the scripts of the system. The system script goes first and so
        // becomes the preferred target; the others follow in ascending order if they report an
        // application font other than 0.
        if (count == 0) {
            const ScriptCode system = ScriptCode(GetScriptManagerVariable(smSysScript));
            chosen.push_back(system);
            for (ScriptCode script = 0; script <= kLastScript; ++script) {
                if (script != system && GetScriptVariable(script, smScriptAppFond) != 0)
                    chosen.push_back(script);
            }
        } else {
            chosen.assign(scripts, scripts + count);
        }
        auto info = std::make_unique<OpaqueUnicodeToTextRunInfo>();
        for (ScriptCode script : chosen) {
            TextEncoding encoding = 0;
            // Only the script is given, with language and region left open, so the encoding
            // follows from the script code alone.
            OSStatus err = UpgradeScriptInfoToTextEncoding(script, kTextLanguageDontCare, kTextRegionDontCare,
                                                           nullptr, &encoding);
            if (err == noErr)
                err = AddTarget(*info, encoding, script);
            // A script found by the survey without a converter is left out; one asked for is refused.
            if (err != noErr && count != 0)
                return err;
        }
        // If the survey left no script with a converter, this returns paramErr.
        return Publish(info, outInfo);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
}

OSStatus DisposeUnicodeToTextRunInfo(UnicodeToTextRunInfo* info)
{
    if (!info || !*info)
        return paramErr;
    // The targets go with the object, and each of them frees its two codecs.
    delete *info;
    *info = nullptr;
    return noErr;
}

OSStatus ConvertFromUnicodeToTextRun(UnicodeToTextRunInfo info, ByteCount unicodeLength, const UniChar unicode[],
                                     OptionBits controlFlags, ItemCount offsetCount, const ByteOffset[],
                                     ItemCount* outOffsetCount, ByteOffset[], ByteCount outputBufferLength,
                                     ByteCount* outInputRead, ByteCount* outOutputLength, LogicalAddress outText,
                                     ItemCount runBufferLength, ItemCount* outRunCount, TextEncodingRun outRuns[])
{
    // The offset arrays are left unnamed because a request for offsets is refused in Convert.
    return Convert(info, unicodeLength, unicode, controlFlags, offsetCount, outOffsetCount, outputBufferLength,
                   outInputRead, outOutputLength, outText, runBufferLength, outRunCount, outRuns,
                   [](TextEncodingRun& run, ByteOffset offset, const Target& target) {
                       // The target's encoding is the one the caller listed, or the one its script
                       // was upgraded to.
                       run = {offset, target.encoding};
                   });
}

OSStatus ConvertFromUnicodeToScriptCodeRun(UnicodeToTextRunInfo info, ByteCount unicodeLength,
                                           const UniChar unicode[], OptionBits controlFlags, ItemCount offsetCount,
                                           const ByteOffset[], ItemCount* outOffsetCount, ByteOffset[],
                                           ByteCount outputBufferLength, ByteCount* outInputRead,
                                           ByteCount* outOutputLength, LogicalAddress outText,
                                           ItemCount runBufferLength, ItemCount* outRunCount, ScriptCodeRun outRuns[])
{
    // Works on the same converter and in the same way as ConvertFromUnicodeToTextRun, with script
    // codes in the records.
    return Convert(info, unicodeLength, unicode, controlFlags, offsetCount, outOffsetCount, outputBufferLength,
                   outInputRead, outOutputLength, outText, runBufferLength, outRunCount, outRuns,
                   [](ScriptCodeRun& run, ByteOffset offset, const Target& target) {
                       // For a converter made by encodings, this can be kTextScriptDontCare where
                       // ScriptOf found no script.
                       run = {offset, target.script};
                   });
}
