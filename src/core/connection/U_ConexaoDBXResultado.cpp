/*
 * Loads the rows of an executed QSqlQuery into a dataset through TCarga. One reading mode per
 * column is chosen from its PostgreSQL type before the first row, and every cell then follows its
 * column's mode. Most values come through the Qt driver, but types whose server text the driver
 * would replace are read directly from the libpq result. The load has a fixed order: declare all
 * columns, open, write the rows, conclude.
 */
#include "U_ConexaoDBXResultado.h"

#include <libpq-fe.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVarLengthArray>
#include <vector>

#include "U_ClientDataSet.h"
#include "U_ConexaoDBXSessao.h"
#include "U_ConexaoTipoColuna.h"
#include "U_VorstalException.h"

namespace ResultadoDBX {

namespace {

using namespace TipoColuna;

// How a column's cells come from the query.
enum class TLeitura {
    Texto,      // the driver's text as it is
    Conversor,  // the driver's text through the column's converter (numeric, oid)
    Inteiro,
    Real,
    Booleano,
    Binario,
    Servidor  // the server's text of the row's result, through the column's converter
};

// The column's type modifier, as the driver reports it in length and precision.
int Modificador(quint32 oid, const QSqlField& f) {
    // Rebuilds PostgreSQL's own encoding, where -1 means no modifier. For numeric(10,2) it is ((10
    // << 16) | 2) + 4 = 655366, and for varchar(30) it is 30 + 4 = 34.
    switch (oid) {
        case oidNumeric:
            return f.length() >= 0 && f.precision() >= 0 ? ((f.length() << 16) | f.precision()) + 4
                                                         : -1;
        case oidVarchar:
        case oidBpchar:
            return f.length() >= 0 ? f.length() + 4 : -1;
        default:
            return -1;
    }
}

TLeitura Leitura(quint32 oid, const QSqlField& f) {
    switch (oid) {
        case oidNumeric:
        case oidOid:
            return TLeitura::Conversor;
        case oidInt2:
        case oidInt4:
        case oidInt8:
            return TLeitura::Inteiro;
        case oidFloat4:
        case oidFloat8:
            return TLeitura::Real;
        case oidBool:
            return TLeitura::Booleano;
        case oidBytea:
            return TLeitura::Binario;
        default:
            // Dates, times and the few types the driver turns into numbers.
            return f.metaType().id() == QMetaType::QString ? TLeitura::Texto : TLeitura::Servidor;
    }
}

}  // namespace

bool PreencherDataSet(QSqlQuery& Consulta, TClientDataSet& DataSet) {
    const QSqlRecord registro = Consulta.record();
    const int colunas = registro.count();
    TCarga carga(DataSet);
    std::vector<TLeitura> leituras;
    bool textoServidor = false;
    for (int c = 0; c < colunas; ++c) {
        const QSqlField f = registro.field(c);
        const quint32 oid = quint32(f.typeID());
        carga.Coluna(f.name(), oid, Modificador(oid, f));
        leituras.push_back(Leitura(oid, f));
        textoServidor = textoServidor || leituras.back() == TLeitura::Servidor;
    }
    carga.Abrir();
    QVarLengthArray<char, 64> numero;
    while (Consulta.next()) {
        carga.NovaLinha();
        const pg_result* linha = nullptr;
        int l = 0;
        // Fetched again for each row, after next(), and only when some column needs the server's
        // text.
        if (textoServidor) {
            linha = TSessaoDBX::Resultado(Consulta);
            if (linha == nullptr)
                throw EVorstalDBError(
                    QStringLiteral("[TConexaoServidorDBX] O driver não deu acesso ao resultado."));
            // A forward-only query exposes its current row at index 0 of the result; otherwise the
            // result holds all rows and the query's position is the index.
            l = Consulta.isForwardOnly() ? 0 : Consulta.at();
        }
        for (int c = 0; c < colunas; ++c) {
            // Nothing is passed to the load for a null cell.
            if (Consulta.isNull(c))
                continue;
            switch (leituras[std::size_t(c)]) {
                case TLeitura::Servidor:
                    carga.Texto(c, PQgetvalue(linha, l, c), PQgetlength(linha, l, c));
                    break;
                case TLeitura::Texto:
                    carga.Valor(c, Consulta.value(c));
                    break;
                case TLeitura::Conversor: {
                    const QString t = Consulta.value(c).toString();
                    numero.resize(t.size());
                    // The converter takes single bytes, so each UTF-16 unit is narrowed. Numeric
                    // and oid texts are plain ASCII; any other unit becomes '?' instead of being
                    // truncated to an unrelated character.
                    for (qsizetype i = 0; i < t.size(); ++i)
                        numero[i] = char(t[i].unicode() < 128 ? t[i].unicode() : '?');
                    carga.Texto(c, numero.constData(), int(numero.size()));
                    break;
                }
                case TLeitura::Inteiro:
                    carga.Valor(c, QVariant(Consulta.value(c).toLongLong()));
                    break;
                case TLeitura::Real:
                    carga.Valor(c, QVariant(Consulta.value(c).toDouble()));
                    break;
                case TLeitura::Booleano:
                    carga.Valor(c, QVariant(Consulta.value(c).toBool()));
                    break;
                case TLeitura::Binario:
                    carga.Valor(c, QVariant(Consulta.value(c).toByteArray()));
                    break;
            }
        }
        carga.GravarLinha();
    }
    // next() returns false both at the end of the rows and on a failure, so the error tells them
    // apart. On failure the load is left unconcluded and the caller finds the reason in the query.
    if (Consulta.lastError().isValid())
        return false;
    carga.Concluir();
    return true;
}

}  // namespace ResultadoDBX
