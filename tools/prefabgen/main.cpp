// prefabgen: writes a skeleton prefab for a controller so that only the
// layout is edited by hand.
//
//   prefabgen <ControllerType> <RootName> [out.json]
//   prefabgen --list
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "Vell/Core/Exception.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/PrefabLoader.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto* t : Vell::ComponentRegistry::All()) std::cout << t->name << '\n';
        return 0;
    }
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: prefabgen <ControllerType> <RootName> [out.json] | --list\n";
        return 2;
    }
    try {
        const std::string text = Vell::PrefabLoader::Skeleton(argv[1], argv[2]).dump(2) + "\n";
        if (argc == 3) {
            std::cout << text;
            return 0;
        }
        // An existing prefab holds hand-made layout: never overwrite it.
        if (std::ifstream(argv[3]).good()) {
            std::cerr << "prefabgen: " << argv[3] << " exists; not overwritten\n";
            return 1;
        }
        std::ofstream out(argv[3], std::ios::binary);
        out << text;
        if (!out) {
            std::cerr << "prefabgen: cannot write " << argv[3] << "\n";
            return 1;
        }
    } catch (const Vell::Exception& e) {
        std::cerr << "prefabgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
