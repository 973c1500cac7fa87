#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

/// Everything a particle file says (docs/particle-format.md); the defaults make a small white fountain.
struct ParticleDescription {
    std::string texture;  // a picture file, or "#name" for a sprite frame
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    int positionType = 0;  // ParticleSystem::PositionType
    unsigned maxParticles = 50;
    float duration = -1;     // seconds of emission; -1 for ever
    float emissionRate = -1; // particles per second; -1 for maxParticles / life
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
    float speed = 50, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    Vec2 sourcePosition, positionVariance;
    float startSize = 16, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;  // endSize -1: as at the start
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;    // degrees, clockwise
    Color4F startColor = Color4F::WHITE, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
};

/// A gravity-mode particle emitter: particles are born at a rate around the source position, fly off at an angle
/// and speed, fall with gravity, and change size, spin and colour over their life. Each system draws its
/// randomness from a generator of its own, so effects never disturb the game's random sequence.
class ParticleSystem : public Node {
public:
    /// FREE: particles stay where they were born when the emitter moves; RELATIVE: they follow its parent's
    /// moves; GROUPED: they move with the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    /// A system from a particle file (JSON or an XML property list); none when it is missing or damaged.
    static ParticleSystem* create(const std::string& file);
    /// A system from a description.
    static ParticleSystem* createWithDescription(const ParticleDescription& description);

    /// Use the create functions; public so createWithInit can build it.
    ParticleSystem();
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithDescription(const ParticleDescription& description);
    /// Reads a particle file; false (with a log line) when it is missing or damaged.
    static bool readFile(const std::string& file, ParticleDescription& out);

    /// Starts emitting afresh: every live particle goes and the duration starts again.
    void resetSystem();
    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// Whether it is emitting.
    bool isActive() const { return active_; }
    /// Live particles.
    unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }
    /// Seeds the system's own generator (systems are seeded 1, 2, 3 … in order of making).
    void setSeed(unsigned seed);
    /// Removes the node once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    const ParticleDescription& getDescription() const { return d_; }
    void setStartColor(const Color4F& color) { d_.startColor = color; }
    const Color4F& getStartColor() const { return d_.startColor; }
    void setStartColorVar(const Color4F& color) { d_.startColorVariance = color; }
    void setEndColor(const Color4F& color) { d_.endColor = color; }
    const Color4F& getEndColor() const { return d_.endColor; }
    void setEndColorVar(const Color4F& color) { d_.endColorVariance = color; }
    void setEmissionRate(float perSecond) { d_.emissionRate = perSecond; }
    float getEmissionRate() const;
    void setTotalParticles(unsigned count) { d_.maxParticles = count; }
    unsigned getTotalParticles() const { return d_.maxParticles; }
    void setDuration(float seconds) { d_.duration = seconds; }
    void setLife(float seconds) { d_.life = seconds; }
    void setLifeVar(float seconds) { d_.lifeVariance = seconds; }
    void setAngle(float degrees) { d_.angle = degrees; }
    void setAngleVar(float degrees) { d_.angleVariance = degrees; }
    void setSpeed(float speed) { d_.speed = speed; }
    void setSpeedVar(float speed) { d_.speedVariance = speed; }
    void setGravity(const Vec2& gravity) { d_.gravity = gravity; }
    void setPosVar(const Vec2& variance) { d_.positionVariance = variance; }
    void setSourcePosition(const Vec2& position) { d_.sourcePosition = position; }
    void setStartSize(float size) { d_.startSize = size; }
    void setStartSizeVar(float size) { d_.startSizeVariance = size; }
    void setEndSize(float size) { d_.endSize = size; }
    void setEndSizeVar(float size) { d_.endSizeVariance = size; }
    void setPositionType(PositionType type) { d_.positionType = static_cast<int>(type); }
    PositionType getPositionType() const { return static_cast<PositionType>(d_.positionType); }
    void setBlendFunc(const BlendFunc& blend) { d_.blend = blend; }
    /// The picture of every particle: a file, or "#name" for a sprite frame.
    void setTexture(const std::string& name);

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    struct Particle {
        Vec2 pos, origin, dir;
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation;
        float radialAccel, tangentialAccel;
        float timeToLive;
    };

    float random11();
    void emit();
    Vec2 referencePoint() const;

    ParticleDescription d_;
    RefPtr<SpriteFrame> frame_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    float emitCounter_ = 0, elapsed_ = 0;
    unsigned short seed_[3] = {0x330E, 0, 0};
};

} // namespace engine
