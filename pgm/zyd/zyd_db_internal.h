// Private to the device-database units: the table the rows are entered into, and the functions
// that enter each table's rows, one unit a table.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "zyd_db.h"

namespace zyd_db_internal
{
// One table: the rows in an ordered map and the keys in the order in which they were entered.
template <typename KEY, typename ROW>
class TABLE
{
public:
    // Entered with the map's end as hint; a key already present keeps its first row.
    void add(KEY key, ROW row)
    {
        const auto count = m_rows.size();
        m_rows.try_emplace(m_rows.end(), key, std::move(row));
        if (m_rows.size() > count)
            m_keys.push_back(key);
    }

    const std::vector<KEY>& keys() const { return m_keys; }

    template <typename T>
    T get(KEY key, T ROW::*field) const
    {
        const ROW* row = find(key);
        return row ? row->*field : T{};
    }

    template <typename T>
    bool is(KEY key, T ROW::*field, const T& value) const
    {
        const ROW* row = find(key);
        return row && row->*field == value;
    }

    template <typename T>
    bool supports(KEY key, std::vector<T> ROW::*field, T value) const
    {
        const ROW* row = find(key);
        return row && std::find((row->*field).begin(), (row->*field).end(), value) != (row->*field).end();
    }

private:
    const ROW* find(KEY key) const
    {
        const auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &it->second;
    }

    // Declared in this order so that the map goes before its key vector at exit.
    std::vector<KEY> m_keys;
    std::map<KEY, ROW> m_rows;
};

using CONFIG_MODE_TABLE = TABLE<PGMIO_CONFIG_SCHEME, ZYD_DB_CONFIG_MODE_DATA>;
using OUTPUT_FILE_TYPE_TABLE = TABLE<ZYD_FILE_TYPE, ZYD_DB_OUTPUT_FILE_TYPE_DATA>;
using CMD_PARAM_TABLE = TABLE<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, ZYD_DB_CMD_PARAM_DATA>;

// The rows of each table, in source order.
void enter_config_modes(CONFIG_MODE_TABLE& table);
void enter_output_file_types(OUTPUT_FILE_TYPE_TABLE& table);
void enter_cmd_params(CMD_PARAM_TABLE& table);
} // namespace zyd_db_internal
