#pragma once

// The engine's classes by name only, for headers that just hold handles and references to them.
namespace engine {

class Animator;
class Audio;
class AudioClip;
class AudioSource;
class BoxCollider;
class Button;
class Camera;
class Canvas;
class CapsuleCollider;
class Collider;
class Engine;
class FixedJoint;
class HingeJoint;
class Input;
class Label;
class Light;
class Mesh;
class MeshCollider;
class MeshRenderer;
class Object;
class ParticleSystem;
class Physics;
class Picture;
class Prefs;
class Random;
class Rect;
class Resources;
class RigidBody;
class Scene;
class Slider;
class SphereCollider;
class TextField;
class Texture;
class WheelCollider;
struct Collision;
struct Material;
struct PhysicMaterial;
struct Touch;

}  // namespace engine
