// Particle files on hostile bytes (JSON or a property list): whatever reads must run and draw for a while.
#include <cstdint>
#include <string>
#include <unistd.h>

#include "engine/core/core.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = [] {
        engine::Log::setStderr(false);
        char name[] = "/tmp/fuzz-particles-XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp") + "/p.plist";
    }();
    engine::FileUtils::getInstance()->writeStringToFile(std::string(reinterpret_cast<const char*>(data), size), file);
    engine::ParticleDescription d;
    if (!engine::ParticleSystem::readFile(file, d)) return 0;
    // keep a run short whatever the file asks
    if (d.maxParticles > 200) d.maxParticles = 200;
    engine::ParticleSystem* system = engine::ParticleSystem::createWithDescription(d);
    if (!system) return 0;
    system->retain();
    system->setPosition(16, 16);
    static engine::SoftwareRenderer renderer(1);
    renderer.setProjection(engine::Projection::identity(engine::Size(32, 32)));
    for (int i = 0; i < 12; ++i) {
        system->update(1 / 24.0f);
        renderer.beginFrame();
        system->visit(&renderer, engine::AffineTransform::IDENTITY);
        renderer.endFrame();
    }
    system->release();
    engine::AutoreleasePool::current().drain();
    return 0;
}
