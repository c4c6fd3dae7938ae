#pragma once

#include "engine/render/Bitmap.h"

#include <map>
#include <memory>

namespace Engine {

class DrawList;
class Program;
class Texture;
struct Geometry;
struct Lighting;
struct MeshDraw;
struct Paint;

/// All our use of OpenGL, whose context must be current while it lives. It keeps a copy of each texture and mesh that
/// it has drawn for as long as the original exists.
class Device {
public:
  struct Tally {
    int drawCalls = 0;
    int triangles = 0;
  };
  /// What the device keeps for the content that it has drawn.
  struct Holdings {
    int textures = 0;
    int meshes = 0;
    int scratches = 0;
    int programs = 0;

    bool operator==(const Holdings&) const = default;
  };

  Device();
  ~Device();

  /// `frame` is the frame that the picture shows.
  void BeginPicture(std::int64_t frame);
  const Tally& Counts() const { return counts; }
  Holdings Held() const;

  void SetTarget(const std::shared_ptr<Texture>& texture);
  void SetWindowAsTarget(glm::ivec2 size);
  Bitmap ReadTarget();
  void Finish();

  /// What is drawn between these two is tested for depth, and reaches the target with its edges smoothed.
  void BeginScene(const Mat4& worldToView, const Mat4& worldToClip, const Lighting& light);
  void EndScene(bool blended);

  /// Replaces everything by a gradient.
  void Fill(Color top, Color bottom);
  /// In a scene, paints a gradient where nothing has been drawn yet: after the solid things, which the depth test then
  /// keeps, and before anything that blends.
  void FillBehind(Color top, Color bottom);
  /// Copies the scene drawn so far, with its depth, to keep it for its owner; or back again, in place of drawing it.
  void KeepScene(const void* owner);
  void RestoreScene(const void* owner);
  void ForgetScene(const void* owner);
  void Draw(const MeshDraw& mesh, bool solidTriangles, bool blended);
  void Draw(const DrawList& list, const Mat4& toClip);

private:
  struct Image;
  struct Buffers;
  template <class Original, class Copy>
  using Copies = std::map<std::weak_ptr<const Original>, std::unique_ptr<Copy>, std::owner_less<>>;

  struct Scene {
    Mat4 worldToView, worldToClip;
    Vec3 toLight, lightColor, shadeColor;
  };

  /// Brings the copy up to date and binds it to a texture unit.
  Image& Bind(const std::shared_ptr<Texture>& texture, int unit);
  void Bind(const std::shared_ptr<const Geometry>& geometry);
  Program& Use(const char* vertex, const char* fragment, const std::string& definitions = {});
  void UsePaint(const Paint& paint, const Mat4& toClip);
  void Gradient(Color top, Color bottom, bool testDepth);
  void CoverTarget(bool testDepth = false);
  static void CopyScene(const Image& from, const Image& to);

  std::map<std::pair<const char*, std::string>, std::unique_ptr<Program>> programs;
  Copies<Texture, Image> images;
  Copies<Geometry, Buffers> meshes;
  /// Where scenes are drawn before they are smoothed: one for each size of target in use, and none for a size that
  /// has not been drawn for a while, such as the window's before it was resized.
  struct Scratch {
    std::unique_ptr<Image> image;
    std::int64_t lastFrame = 0;
  };
  std::vector<Scratch> scratches;
  Image* scratch = nullptr;
  std::map<const void*, std::unique_ptr<Image>> keptScenes;
  unsigned targetFramebuffer = 0;
  glm::ivec2 targetSize{1};
  Scene scene;
  Tally counts;
  std::int64_t frame = 0;
};

} // namespace Engine
