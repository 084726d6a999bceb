#pragma once
// Bridge to the scene layer: manager and scene creation, export with fixed
// settings, and bind poses for skinned nodes. Messages go to standard output.

#include "sdk/core/fbxarray.h"
#include "sdk/core/fbxstatus.h"
#include "sdk/parallel/task_runner.h"

namespace lodsdk {
class FbxDocument;
class FbxManager;
class FbxNode;
class FbxScene;
}

// Creates the manager with its "IOSRoot" settings and an empty scene "My Scene";
// ends the process with status 1 when either cannot be created.
void InitializeSdkObjects(lodsdk::FbxManager*& pManager, lodsdk::FbxScene*& pScene);

// Destroys the manager and everything created through it; null does nothing.
void DestroySdkObjects(lodsdk::FbxManager* pManager);

// Exports the document through writer pFileFormat; an index out of range picks
// the first FBX writer whose description contains "ascii", else the native one.
// A failure returns the exporter's reason. The writer may spread independent parts of its
// work over pRunner's threads.
lodsdk::FbxStatus SaveScene(lodsdk::FbxManager* pManager, lodsdk::FbxDocument* pScene, const char* pFilename, int pFileFormat,
               bool pEmbedMedia, const lodsdk::TaskRunner& pRunner = {});

// Appends the node after its ancestors, each node once.
void AddNodeRecursively(lodsdk::FbxArray<lodsdk::FbxNode*>& pNodeArray, lodsdk::FbxNode* pNode);

// Adds a bind pose named after a skinned mesh, NURBS or patch node: its bones'
// ancestors and bones, then the node, at the global matrices their skin clusters
// bound them at (ancestors that are no bone at their global transforms).
void StoreBindPose(lodsdk::FbxScene* pScene, lodsdk::FbxNode* pNode);
