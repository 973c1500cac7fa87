#pragma once

#include <string>

/// One kind of prop as the bottom bar and the shops show it.
struct Props {
    /// The three one-shot aids; also the order of the bottom bar's buttons.
    enum PropsType {
        props_rainbow = 0,
        props_fireball = 1,
        props_tank = 2, ///< energy tank
    };

    /// The record of a type with its localized name and icon; count 0 until asked for.
    static Props make(PropsType type);

    PropsType type = props_rainbow;
    std::string name;
    std::string icon;
    int count = 0;
};

/// The settings key holding the count of a prop type ("KEY1007" … "KEY1009"); empty for any other type.
std::string props_type_cv2_key_str(int type);
