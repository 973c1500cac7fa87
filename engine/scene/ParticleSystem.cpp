/*
 * Loads a particle description from JSON or an XML property list, then simulates the particles and
 * draws each as a textured quad. The description is copied into the node, and the setters change
 * that copy, so a new value affects later births and not particles already alive, except gravity,
 * blend, texture and position type, which are read each frame. Each update first gives birth to
 * particles, then ages and moves the live ones. Drawing changes no particle; it combines each
 * one's own offset with the place its emitter had at its birth.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/JsonFields.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/textures/PlistReader.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace jf = jsonfields;

namespace {
// Shared by all systems, so making one more system early in a run shifts the seed of each one made
// after it.
unsigned systemsMade = 0;

// Chooses the reader by the first character that is not white space: '<' means a property list,
// anything else is tried as JSON. Text that does not parse gives a null value, which readFile
// turns away with its isObject test.
Json::Value parseDocument(const std::string& text, const std::string& file)
{
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text[first] == '<') return readPlist(text, file);
    Json::Value doc;
    std::string error;
    return jf::parse(text, doc, error) ? doc : Json::Value();
}

// Takes only an array of exactly two numbers; a missing key, a wrong length or a non-number gives
// the whole fallback, never half of it.
Vec2 pair(const Json::Value& doc, const char* key, const Vec2& fallback)
{
    const Json::Value& v = doc[key];
    if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric()) return fallback;
    return {v[0].asFloat(), v[1].asFloat()};
}

Color4F colour(const Json::Value& doc, const char* key, const Color4F& fallback)
{
    const Json::Value& v = doc[key];
    if (!v.isArray() || v.size() != 4) return fallback;
    for (const Json::Value& c : v)
        if (!c.isNumeric()) return fallback;
    return {v[0].asFloat(), v[1].asFloat(), v[2].asFloat(), v[3].asFloat()};
}

// Variance can push a channel out of range at birth, and a frame's last step can overshoot the end
// colour, so both emit and draw need this.
Color4F clampColour(const Color4F& c)
{
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)};
}
} // namespace

ParticleSystem* ParticleSystem::create(const std::string& file)
{
    auto* system = new ParticleSystem();
    return autoreleasedIfInit(system, system->initWithFile(file));
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description)
{
    auto* system = new ParticleSystem();
    return autoreleasedIfInit(system, system->initWithDescription(description));
}

ParticleSystem::ParticleSystem()
{
    anchor_ = Vec2::ANCHOR_MIDDLE;
    // a fixed seed per system, in order of making: the same run gives the same sparks
    setSeed(++systemsMade);
}

void ParticleSystem::setSeed(unsigned seed)
{
    // erand48 keeps 48 bits of state, lowest word first. The seed fills the upper two words, so
    // 0x00012345 is stored as 0x2345 and 0x0001.
    seed_[0] = 0x330E;
    seed_[1] = static_cast<unsigned short>(seed);
    seed_[2] = static_cast<unsigned short>(seed >> 16);
}

// The default description names no texture, so such a system runs its particles but draws nothing
// until setTexture gives it a picture.
bool ParticleSystem::init() { return initWithDescription(ParticleDescription()); }

bool ParticleSystem::readFile(const std::string& file, ParticleDescription& out)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        log("missing particle file %s", file.c_str());
        return false;
    }
    Json::Value doc = parseDocument(files->getStringFromFile(file), file);
    if (!doc.isObject()) {
        log("damaged particle file %s", file.c_str());
        return false;
    }
    // Values gather in a local and reach the caller only at the end, so a failed read leaves out
    // untouched.
    ParticleDescription d;
    d.texture = jf::text(doc, "texture");
    // a texture named relative to the particle file's folder when it is not found as given
    size_t slash = file.find_last_of('/');
    // For "fx/fire.json" naming "spark.png", a picture not found as given becomes "fx/spark.png".
    // Names starting with '#' are sprite frames and are left alone.
    if (!d.texture.empty() && d.texture[0] != '#' && !files->isFileExist(d.texture) && slash != std::string::npos)
        d.texture = file.substr(0, slash + 1) + d.texture;
    d.blend = jf::text(doc, "blend") == "additive" ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
    std::string type = jf::text(doc, "positionType");
    d.positionType = static_cast<int>(type == "relative" ? PositionType::RELATIVE
                                      : type == "grouped" ? PositionType::GROUPED
                                                          : PositionType::FREE);
    // The clamp comes before the cast because converting a negative float to unsigned is
    // undefined.
    d.maxParticles = static_cast<unsigned>(std::clamp(jf::number(doc, "maxParticles", 50), 0.0f, 10000.0f));
    d.duration = jf::number(doc, "duration", -1);
    d.emissionRate = jf::number(doc, "emissionRate", -1);
    d.life = jf::number(doc, "life", 1);
    d.lifeVariance = jf::number(doc, "lifeVariance", 0);
    d.angle = jf::number(doc, "angle", 90);
    d.angleVariance = jf::number(doc, "angleVariance", 0);
    d.speed = jf::number(doc, "speed", 50);
    d.speedVariance = jf::number(doc, "speedVariance", 0);
    d.gravity = pair(doc, "gravity", Vec2::ZERO);
    d.radialAcceleration = jf::number(doc, "radialAcceleration", 0);
    d.radialAccelerationVariance = jf::number(doc, "radialAccelerationVariance", 0);
    d.tangentialAcceleration = jf::number(doc, "tangentialAcceleration", 0);
    d.tangentialAccelerationVariance = jf::number(doc, "tangentialAccelerationVariance", 0);
    d.sourcePosition = pair(doc, "sourcePosition", Vec2::ZERO);
    d.positionVariance = pair(doc, "positionVariance", Vec2::ZERO);
    d.startSize = jf::number(doc, "startSize", 16);
    d.startSizeVariance = jf::number(doc, "startSizeVariance", 0);
    d.endSize = jf::number(doc, "endSize", -1);
    d.endSizeVariance = jf::number(doc, "endSizeVariance", 0);
    d.startSpin = jf::number(doc, "startSpin", 0);
    d.startSpinVariance = jf::number(doc, "startSpinVariance", 0);
    d.endSpin = jf::number(doc, "endSpin", 0);
    d.endSpinVariance = jf::number(doc, "endSpinVariance", 0);
    d.startColor = colour(doc, "startColor", Color4F::WHITE);
    d.startColorVariance = colour(doc, "startColorVariance", Color4F(0, 0, 0, 0));
    d.endColor = colour(doc, "endColor", Color4F(1, 1, 1, 0));
    d.endColorVariance = colour(doc, "endColorVariance", Color4F(0, 0, 0, 0));
    out = d;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& file)
{
    ParticleDescription d;
    return readFile(file, d) && initWithDescription(d);
}

bool ParticleSystem::initWithDescription(const ParticleDescription& description)
{
    if (!Node::init()) return false;
    d_ = description;
    // A missing picture does not make the set-up fail.
    setTexture(d_.texture);
    particles_.clear();
    // Reserves room for at most 1000 particles up front; a larger system grows its vector as
    // particles are born.
    particles_.reserve(std::min(d_.maxParticles, 1000u));
    active_ = true;
    emitCounter_ = elapsed_ = 0;
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTexture(const std::string& name)
{
    d_.texture = name;
    // The old frame goes first, so an empty name leaves the system without a picture and draw
    // returns early.
    frame_ = nullptr;
    if (name.empty()) return;
    if (name[0] == '#') {
        frame_ = SpriteFrameCache::getInstance()->getSpriteFrameByName(name.substr(1));
        if (!frame_) log("missing sprite frame %s", name.substr(1).c_str());
    } else {
        frame_ = SpriteFrame::create(name);
    }
}

float ParticleSystem::getEmissionRate() const
{
    // A negative rate means one that keeps the system about full: 50 particles living 2 seconds
    // give 25 per second. A life of zero gives rate 0, and update then emits nothing.
    if (d_.emissionRate >= 0) return d_.emissionRate;
    return d_.life > 0 ? d_.maxParticles / d_.life : 0;
}

// Scales erand48's range of 0 to 1 to -1 to 1 and advances seed_. Adding, dropping or reordering
// calls in emit therefore changes the effect a given seed produces.
float ParticleSystem::random11() { return static_cast<float>(erand48(seed_) * 2 - 1); }

// The generator is not seeded again, so a second run differs from the first unless setSeed is
// called too.
void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = d_.duration;
    emitCounter_ = 0;
}

// Where the emitter is, in the space its particles are kept apart from (world or parent).
Vec2 ParticleSystem::referencePoint() const
{
    // World space for FREE, the parent's space otherwise. The value stored at birth and the one
    // taken in draw must come from the same space, since draw subtracts them.
    if (getPositionType() == PositionType::FREE) return convertToWorldSpace(Vec2::ZERO);
    return position_;
}

void ParticleSystem::emit()
{
    Particle p;
    p.timeToLive = std::max(0.0f, d_.life + d_.lifeVariance * random11());
    p.pos = d_.sourcePosition + Vec2(d_.positionVariance.x * random11(), d_.positionVariance.y * random11());
    p.origin = referencePoint();
    Color4F start = clampColour({d_.startColor.r + d_.startColorVariance.r * random11(),
                                 d_.startColor.g + d_.startColorVariance.g * random11(),
                                 d_.startColor.b + d_.startColorVariance.b * random11(),
                                 d_.startColor.a + d_.startColorVariance.a * random11()});
    Color4F end = clampColour({d_.endColor.r + d_.endColorVariance.r * random11(), d_.endColor.g + d_.endColorVariance.g * random11(),
                               d_.endColor.b + d_.endColorVariance.b * random11(),
                               d_.endColor.a + d_.endColorVariance.a * random11()});
    // Only a divisor for the rates below, kept above zero for particles born with no life;
    // timeToLive itself stays 0 and such a particle dies in the same update.
    float life = std::max(p.timeToLive, 1e-4f);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};
    p.size = std::max(0.0f, d_.startSize + d_.startSizeVariance * random11());
    // Any negative end size keeps the starting size. Otherwise the change is per second: from 16
    // to 0 over 2 seconds is -8.
    if (d_.endSize < 0) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, d_.endSize + d_.endSizeVariance * random11());
        p.deltaSize = (endSize - p.size) / life;
    }
    float startSpin = d_.startSpin + d_.startSpinVariance * random11();
    float endSpin = d_.endSpin + d_.endSpinVariance * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    float angle = degreesToRadians(d_.angle + d_.angleVariance * random11());
    float speed = d_.speed + d_.speedVariance * random11();
    // Despite its name, dir is a velocity: direction times speed.
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = d_.radialAcceleration + d_.radialAccelerationVariance * random11();
    p.tangentialAccel = d_.tangentialAcceleration + d_.tangentialAccelerationVariance * random11();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt)
{
    if (active_) {
        float rate = getEmissionRate();
        if (rate > 0) {
            float interval = 1 / rate;
            emitCounter_ += dt;
            // At 50 per second the interval is 0.02, so a frame of 0.05 emits two particles and
            // carries 0.01 over to the next frame.
            while (particles_.size() < d_.maxParticles && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
            // a full system does not save up births for later
            if (particles_.size() >= d_.maxParticles) emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        // Checked after emission, so the frame that passes the duration still gives birth. A
        // negative duration never ends.
        if (d_.duration >= 0 && elapsed_ > d_.duration) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is still aged this
            // frame. This avoids shifting the vector but does not keep birth order.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // The position is relative to the node's origin, so radial acceleration points away from
        // there and not from sourcePosition.
        Vec2 radial = p.pos.getNormalized();
        Vec2 tangential = radial.getPerp() * p.tangentialAccel;
        p.dir += (radial * p.radialAccel + tangential + d_.gravity) * dt;
        p.pos += p.dir * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Keep this last: leaving the parent may release the final reference to this system, after
    // which no member may be touched.
    if (!active_ && particles_.empty() && autoRemove_ && parent_) removeFromParent();
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (particles_.empty() || !frame_) return;
    Vec2 uv[4];
    frame_->getTexCoords(uv);
    // particles born elsewhere keep their place: move each by where the emitter was against where it is now
    PositionType type = getPositionType();
    Vec2 now = type == PositionType::GROUPED ? Vec2::ZERO : referencePoint();
    // Brings the offset into node space, so that applying transform later cancels the node's own
    // rotation and scale for it.
    AffineTransform toLocal = type == PositionType::FREE ? getWorldToNodeTransform()
                              : parent_                   ? getParentToNodeTransform()
                                                          : AffineTransform::IDENTITY;
    for (const Particle& p : particles_) {
        Vec2 centre = p.pos;
        // A FREE particle born with the emitter at world (100, 0) gets the offset (-30, 0) once
        // the emitter is at (130, 0), and so stays in place on screen. GROUPED skips this and
        // moves along.
        if (type != PositionType::GROUPED) centre += toLocal.applyToVector(p.origin - now);
        Color4F c = clampColour(p.color);
        // Adding 0.5 rounds to nearest: a channel of 0.5 against a displayed 255 gives 128.
        Color4B color(static_cast<uint8_t>(c.r * displayedColor_.r + 0.5f), static_cast<uint8_t>(c.g * displayedColor_.g + 0.5f),
                      static_cast<uint8_t>(c.b * displayedColor_.b + 0.5f),
                      static_cast<uint8_t>(c.a * displayedOpacity_ + 0.5f));
        if (color.a == 0) continue;
        float half = p.size / 2;
        // Spin counts clockwise while cos and sin turn counter-clockwise, hence the minus.
        float a = -degreesToRadians(p.rotation);
        Vec2 x = Vec2(std::cos(a), std::sin(a)) * half, y = x.getPerp();
        // The corner order must match the order in which getTexCoords fills uv, or the picture is
        // flipped or twisted.
        Vertex corners[4] = {{transform.apply(centre - x - y), color, uv[0]}, {transform.apply(centre + x - y), color, uv[1]},
                             {transform.apply(centre - x + y), color, uv[2]}, {transform.apply(centre + x + y), color, uv[3]}};
        renderer->drawQuad(frame_->getTexture(), corners, d_.blend);
    }
}

} // namespace engine
