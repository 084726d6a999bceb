# Imports each file named after "--" into an empty Blender scene (binary FBX or
# Collada, by extension) and prints, per file, one line "LODCMD_BLENDER {json}" with
# what came in (its counts, and its motion: world matrices at a few frames), or with
# "failure" when the import failed.
import json
import math
import sys

import bpy
import mathutils


def bound_vertex_groups(mesh):
    # The groups that a skin fills: named after a bone of the mesh's armature, with a
    # vertex of non-zero weight.
    bones = {b.name for m in mesh.modifiers if m.type == 'ARMATURE' and m.object for b in m.object.data.bones}
    used = {g.group for v in mesh.data.vertices for g in v.groups if g.weight > 0}
    return sum(1 for g in mesh.vertex_groups if g.name in bones and g.index in used)


def distinct_triangles(mesh):
    # A face that repeats another's corner positions counts once: Blender merges such
    # faces when they share vertices (as in our output, whose control points are
    # welded) and keeps them when they do not (as in some inputs).
    co = mesh.data.vertices
    faces = {frozenset(tuple(round(c, 5) for c in co[i].co) for i in p.vertices): len(p.vertices) - 2
             for p in mesh.data.polygons}
    return sum(faces.values())


def counts():
    meshes = [o for o in bpy.data.objects if o.type == 'MESH']
    return {
        "mesh objects": len(meshes),
        "triangles": sum(len(p.vertices) - 2 for o in meshes for p in o.data.polygons),
        "distinct triangles": sum(distinct_triangles(o) for o in meshes),
        "vertex groups": sum(len(o.vertex_groups) for o in meshes),
        "bound vertex groups": sum(bound_vertex_groups(o) for o in meshes),
        "armatures": sum(1 for o in bpy.data.objects if o.type == 'ARMATURE'),
        "bones": sum(len(a.bones) for a in bpy.data.armatures),
        "shape keys": sum(len(o.data.shape_keys.key_blocks) - 1 for o in meshes if o.data.shape_keys),
        "materials": len(bpy.data.materials),
    }


def numbers(matrix):
    # Row by row; what JSON cannot hold as a number (an infinity, NaN) as 0.
    return [v if math.isfinite(v) else 0.0 for row in matrix for v in row]


def world_matrices():
    # Every object's world matrix, and every pose bone's (as "armature/bone"), in a
    # fixed order: objects by name, bones in armature order. An armature object stands
    # for its bones: one that Blender makes for bones without a parent takes the file's
    # axis conversion, which its bones undo.
    nodes = []
    for o in sorted(bpy.data.objects, key=lambda o: o.name):
        if o.type != 'ARMATURE':
            nodes.append([o.name, numbers(o.matrix_world)])
            continue
        for b in o.pose.bones:
            nodes.append([o.name + "/" + b.name, numbers(o.matrix_world @ b.matrix)])
    return nodes


def scene_size():
    # Largest extent of the mesh objects' bounds and of every object's position.
    points = [o.matrix_world.translation for o in bpy.data.objects]
    points += [o.matrix_world @ mathutils.Vector(c) for o in bpy.data.objects if o.type == 'MESH' for c in o.bound_box]
    if not points:
        return 0.0
    return max(max(p[k] for p in points) - min(p[k] for p in points) for k in range(3))


def motion():
    # World matrices at five frames spread over the scene's frame range.
    scene = bpy.context.scene
    fps = scene.render.fps / scene.render.fps_base
    first, last = scene.frame_start, scene.frame_end
    frames = sorted({round(first + (last - first) * k / 4) for k in range(5)})
    scene.frame_set(first)
    record = {"metres_per_unit": scene.unit_settings.scale_length, "size": scene_size(), "poses": []}
    for frame in frames:
        scene.frame_set(frame)
        record["poses"].append({"time": frame / fps, "nodes": world_matrices()})
    return record


def failure(error):
    # The end of a traceback names the failed check; "Location:" lines only name bpy.
    words = [l.strip() for l in str(error).splitlines()]
    words = [l for l in words if l and not l.startswith("Location:") and set(l) != {"^"}]
    return " ".join(words[-2:]) or type(error).__name__


def load(path):
    if path.lower().endswith(".dae"):
        return bpy.ops.wm.collada_import(filepath=path)
    return bpy.ops.import_scene.fbx(filepath=path)


for path in sys.argv[sys.argv.index("--") + 1:]:
    bpy.ops.wm.read_factory_settings(use_empty=True)
    record = {"file": path}
    try:
        result = load(path)
        if "FINISHED" in result:
            record["counts"] = counts()
            record["motion"] = motion()
        else:
            record["failure"] = "import ended " + ", ".join(sorted(result))
    except Exception as error:
        record["failure"] = failure(error)
    print("LODCMD_BLENDER " + json.dumps(record, ensure_ascii=False), flush=True)
