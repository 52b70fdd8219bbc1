#pragma once
// Another workstation's session that prepares statements until the server
// refuses one (max_prepared_stmt_count, shared by every session); they stay
// until it is closed. Header only: the programs that use it add the client
// library's include folder (VRD_MARIADB_INCLUDE_DIR), which vrd_testsupport
// does not.

#include "core/conexion.h"

#include <QString>

#include <mysql.h>
#include <mysqld_error.h>

namespace vrd::prueba {

struct Ajena {
    MYSQL *cliente = nullptr;
    int preparadas = 0;
    Ajena() = default;
    Ajena(const Ajena &) = delete;
    Ajena &operator=(const Ajena &) = delete;
    ~Ajena()
    {
        if (cliente)
            mysql_close(cliente); // the server frees its statements
    }
    bool Llenar(const DatosConexion &d, QString *error)
    {
        const bool porSocket = !d.socket.isEmpty();
        if (!cliente && (cliente = mysql_init(nullptr)) &&
            !mysql_real_connect(cliente, porSocket ? "localhost" : "127.0.0.1", d.usuario.toUtf8().constData(),
                                d.clave.toUtf8().constData(), d.base.toUtf8().constData(),
                                porSocket ? 0 : unsigned(d.puerto), porSocket ? d.socket.toUtf8().constData() : nullptr,
                                CLIENT_MULTI_STATEMENTS)) {
            *error = QString::fromUtf8(mysql_error(cliente));
            return false;
        }
        // Many at a time, as statements of its session, which the server
        // counts the same.
        for (int lote = 0; lote < 4000; ++lote) {
            QByteArray sql;
            for (int i = 0; i < 500; ++i)
                sql += "PREPARE vrd_lleno_" + QByteArray::number(preparadas++) + " FROM 'SELECT 1';";
            int estado = mysql_real_query(cliente, sql.constData(), static_cast<unsigned long>(sql.size()));
            while (estado == 0)
                estado = mysql_next_result(cliente);
            if (estado > 0) {
                *error = QString::fromUtf8(mysql_error(cliente));
                return mysql_errno(cliente) == ER_MAX_PREPARED_STMT_COUNT_REACHED;
            }
        }
        *error = QStringLiteral("the server never refused a statement");
        return false;
    }
};

} // namespace vrd::prueba
