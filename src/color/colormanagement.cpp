/*
 * Converts colours with Little CMS transforms from sRGB to D50 Lab and to a CMYK output profile,
 * held in one process-wide State. The Lab transform is built once on first use. The CMYK transform
 * is resolved lazily under the mutex, either from an explicit path or by trying each candidate in
 * order. It is held by shared_ptr so that toCmyk can convert outside the lock. setCmykProfilePath
 * replaces or resets that choice, and cmykProfilePath runs the same resolution that toCmyk does.
 */
#include "colormanagement.h"

#include "color/colorvalue.h"
#include "platform/boundedread.h"
#include "platform/log.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <lcms2.h>
#include <memory>
#include <mutex>

namespace ColorManagement {
namespace {

struct TransformDeleter {
    void operator()(void *transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

struct ProfileDeleter {
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileDeleter>;

// Transforms are created once and only read afterwards; without the one-pixel
// cache lcms keeps no per-call state in them, so threads may share them.
constexpr cmsUInt32Number sharedFlags = cmsFLAGS_NOCACHE;

Transform makeLabTransform()
{
    Profile srgb(cmsCreate_sRGBProfile());
    Profile lab(cmsCreateLab4Profile(cmsD50_xyY()));
    if (!srgb || !lab)
        return nullptr;
    // Doubles go in and come out, so no 8-bit rounding happens inside the transform.
    return Transform(cmsCreateTransform(srgb.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                        sharedFlags));
}

Transform makeCmykTransform(const QString &path)
{
    // Printer profiles are a few megabytes at most; a device that never ends
    // (or anything far larger) is refused unread.
    constexpr qsizetype maximumProfileBytes = 16 * 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const BoundedRead read = readBounded(file, maximumProfileBytes);
    // A file error during reading and an oversized file both give no transform, exactly as an
    // unusable profile does.
    if (read.tooLarge || file.error() != QFileDevice::NoError)
        return nullptr;
    const QByteArray &bytes = read.bytes;
    Profile cmyk(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
    // Only profiles in the CMYK colour space are accepted; RGB or grey profiles are refused here.
    if (!cmyk || cmsGetColorSpace(cmyk.get()) != cmsSigCmykData)
        return nullptr;
    Profile srgb(cmsCreate_sRGBProfile());
    return Transform(
        cmsCreateTransform(srgb.get(), TYPE_RGB_DBL, cmyk.get(), TYPE_CMYK_DBL, INTENT_PERCEPTUAL, sharedFlags));
}

struct State {
    std::mutex mutex;
    std::once_flag labOnce;
    Transform lab;
    // Records that the search ran even when it found nothing, so a failed search is not repeated
    // on every call.
    bool cmykResolved = false;
    QString cmykPath;
    // Shared so that a conversion in flight keeps its transform when the
    // profile is replaced meanwhile.
    std::shared_ptr<void> cmyk;
};

State &state()
{
    static State instance;
    return instance;
}

void resolveCmyk(State &s)
{
    // The caller must hold s.mutex, because this reads and writes the CMYK fields.
    if (s.cmykResolved)
        return;
    s.cmykResolved = true;
    const QString fromEnvironment = qEnvironmentVariable("TINTORA_CMYK_PROFILE");
    for (const QString &candidate : cmykProfileCandidates()) {
        if (Transform transform = makeCmykTransform(candidate)) {
            s.cmyk = std::move(transform);
            s.cmykPath = candidate;
            return;
        }
        // Only a failing environment path is logged; standard-folder candidates that fail are
        // skipped silently.
        if (candidate == fromEnvironment) {
            Log::info(QStringLiteral("ColorManagement: TINTORA_CMYK_PROFILE '%1' is no usable CMYK ICC profile; "
                                     "looking for the system's")
                          .arg(candidate));
        }
    }
}

} // namespace

QStringList cmykProfileCandidates()
{
    QStringList candidates;
    const QString fromEnvironment = qEnvironmentVariable("TINTORA_CMYK_PROFILE");
    // The environment path is tried first, so it overrides the standard folders. An empty variable
    // adds nothing.
    if (!fromEnvironment.isEmpty())
        candidates << fromEnvironment;
    // The standard ICC folders of the XDG data directories, Ghostscript's
    // sub-folder first since Debian's libgs-common installs the profile there.
    QStringList dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The fixed fallbacks are appended only when the XDG list lacks them, so no folder is tried
    // twice.
    for (const QString &fallback : {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}) {
        if (!dataDirs.contains(fallback))
            dataDirs << fallback;
    }
    for (const QString &dir : std::as_const(dataDirs)) {
        candidates << QDir(dir).filePath(QStringLiteral("color/icc/ghostscript/default_cmyk.icc"))
                   << QDir(dir).filePath(QStringLiteral("color/icc/default_cmyk.icc"));
    }
    return candidates;
}

std::optional<std::array<double, 3>> toLab(const ColorValue &color)
{
    State &s = state();
    // call_once builds the transform once even across threads. If building fails, lab stays null
    // and every later call returns nullopt without retrying.
    std::call_once(s.labOnce, [&s] { s.lab = makeLabTransform(); });
    if (!s.lab)
        return std::nullopt;
    const double rgb[3] = {color.red, color.green, color.blue};
    cmsCIELab lab{};
    cmsDoTransform(s.lab.get(), rgb, &lab, 1);
    return std::array<double, 3>{lab.L, lab.a, lab.b};
}

std::optional<std::array<double, 4>> toCmyk(const ColorValue &color)
{
    State &s = state();
    std::shared_ptr<void> transform;
    {
        std::lock_guard lock(s.mutex);
        resolveCmyk(s);
        // Copying the shared_ptr under the lock lets the conversion run unlocked while
        // setCmykProfilePath swaps in another profile.
        transform = s.cmyk;
    }
    if (!transform)
        return std::nullopt;
    const double rgb[3] = {color.red, color.green, color.blue};
    double cmyk[4] = {};
    cmsDoTransform(transform.get(), rgb, cmyk, 1);
    // lcms writes ink coverage in percent for floating-point CMYK.
    return std::array<double, 4>{cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
}

bool setCmykProfilePath(const QString &path)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.cmyk.reset();
    s.cmykPath.clear();
    // For an empty path the resolved flag stays false, so the next use searches the candidates
    // again.
    s.cmykResolved = false;
    if (path.isEmpty())
        return true;
    // The choice is marked resolved even when the file fails, so a bad explicit path leaves CMYK
    // unavailable instead of falling back to the search.
    s.cmykResolved = true;
    s.cmyk = makeCmykTransform(path);
    if (s.cmyk)
        s.cmykPath = path;
    return bool(s.cmyk);
}

QString cmykProfilePath()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    resolveCmyk(s);
    return s.cmykPath;
}

} // namespace ColorManagement
