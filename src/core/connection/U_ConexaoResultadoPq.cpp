/*
 * Carries values both ways between libpq results and the system's types. On the way in, the
 * columns of a result are described once per shape and remembered per thread, then the cells go as
 * raw text and length to a TipoColuna loader, which either builds a closed dataset or adds to an
 * open one. Cells that are null are not sent to the loader. On the way out, ParametroTexto writes
 * a QVariant as the text the server reads, with no value standing for NULL.
 */
#include "U_ConexaoResultadoPq.h"

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "U_ClientDataSet.h"
#include "U_ConexaoTipoColuna.h"
#include "U_TiposBasicos.h"

namespace ResultadoPq {

namespace {

// The fields of a result's columns, worked out on the first result of that shape (names, types
// and type modifiers) and kept for the next ones: the same queries come back row list after row
// list, and naming, typing and upper-casing a hundred columns costs more than loading their
// rows.
std::shared_ptr<const TipoColuna::TColunas> ColunasDoResultado(const pg_result* resultado) {
    const int colunas = PQnfields(resultado);
    std::string forma;
    forma.reserve(std::size_t(colunas) * 32);
    for (int c = 0; c < colunas; ++c) {
        const quint32 oid = PQftype(resultado, c);
        const int modificador = PQfmod(resultado, c);
        // Each column adds its name, a zero byte and eight bytes of type and modifier. A C string
        // holds no zero byte, so two different column lists cannot run together into the same key.
        // A column "id" takes 2 + 1 + 4 + 4 = 11 bytes.
        forma.append(PQfname(resultado, c));
        forma.push_back('\0');
        forma.append(reinterpret_cast<const char*>(&oid), sizeof oid);
        forma.append(reinterpret_cast<const char*>(&modificador), sizeof modificador);
    }
    // Enough for every query of a process; past it the shapes are worked out again.
    constexpr std::size_t kFormas = 1024;
    // One map per thread, so no lock is needed; each thread works out a shape for itself once.
    thread_local std::unordered_map<std::string, std::shared_ptr<const TipoColuna::TColunas>>
        conhecidas;
    const auto it = conhecidas.find(forma);
    if (it != conhecidas.end())
        return it->second;
    auto nova = std::make_shared<TipoColuna::TColunas>();
    // Columns are added in the result's order, so index c means the same column here and in the
    // loading loops.
    for (int c = 0; c < colunas; ++c)
        nova->Coluna(QString::fromUtf8(PQfname(resultado, c)), PQftype(resultado, c),
                     PQfmod(resultado, c));
    // The whole map is dropped at the limit. A load still using one of its entries is not hurt,
    // because it holds its own shared pointer.
    if (conhecidas.size() >= kFormas)
        conhecidas.clear();
    conhecidas.emplace(std::move(forma), nova);
    return nova;
}

}  // namespace

// The fields must be declared and the dataset opened before the first row, and Concluir comes
// after the last one.
void PreencherDataSet(const pg_result* resultado, TClientDataSet& DataSet) {
    const int colunas = PQnfields(resultado);
    const int linhas = PQntuples(resultado);
    const auto forma = ColunasDoResultado(resultado);
    TipoColuna::TCarga carga(DataSet);
    carga.Colunas(*forma);
    carga.Abrir();
    for (int l = 0; l < linhas; ++l) {
        carga.LinhaDireta();
        for (int c = 0; c < colunas; ++c) {
            // A null reads as an empty text: only an empty text asks whether it is null.
            const int tamanho = PQgetlength(resultado, l, c);
            if (tamanho > 0 || !PQgetisnull(resultado, l, c))
                carga.TextoDireto(c, PQgetvalue(resultado, l, c), tamanho);
        }
    }
    carga.Concluir();
}

// The callback runs before the cells are stored. A null cell makes no Celula call, so a value the
// callback put in that place is not overwritten by it.
void CarregarDataSet(const pg_result* resultado, TClientDataSet& DataSet,
                     const std::function<void(QVariant* Linha)>& aoLer) {
    const int colunas = PQnfields(resultado);
    const int linhas = PQntuples(resultado);
    TipoColuna::TCargaExistente carga(DataSet);
    carga.Colunas(*ColunasDoResultado(resultado));
    for (int l = 0; l < linhas; ++l) {
        QVariant* linha = carga.NovaLinha();
        if (aoLer)
            aoLer(linha);
        for (int c = 0; c < colunas; ++c) {
            const int tamanho = PQgetlength(resultado, l, c);
            if (tamanho > 0 || !PQgetisnull(resultado, l, c))
                carga.Celula(c, PQgetvalue(resultado, l, c), tamanho);
        }
    }
}

namespace {
// Raw holds the amount times 10000. A raw value of -12345 gives 12345 / 10000 = 1 and remainder
// 2345, so "-1.2345"; a remainder of 5 is padded to "0005".
QByteArray Decimal(const Currency& c) {
    const qint64 raw = c.Raw();
    // Negating as unsigned also covers the smallest qint64, whose positive value does not fit in
    // the signed type.
    const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    QByteArray t =
        QByteArray::number(a / 10000) + '.' + QByteArray::number(a % 10000).rightJustified(4, '0');
    return raw < 0 ? '-' + t : t;
}

// yyyy-MM-dd; the locale-aware formatting costs more than the rest of a bulk-copy row.
QByteArray DataISO(const QDate& d) {
    const int ano = d.year();
    // The fixed buffer has room for four year digits; other years take the general formatting.
    if (ano < 1 || ano > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    char t[10];
    // For 2024 the digits come out as 2, 0, 2 and 4.
    const int partes[] = {ano / 1000, ano / 100 % 10, ano / 10 % 10, ano % 10};
    for (int i = 0; i < 4; ++i)
        t[i] = char('0' + partes[i]);
    t[4] = t[7] = '-';
    t[5] = char('0' + d.month() / 10);
    t[6] = char('0' + d.month() % 10);
    t[8] = char('0' + d.day() / 10);
    t[9] = char('0' + d.day() % 10);
    // The length is passed because the buffer has no terminating zero.
    return QByteArray(t, 10);
}
}  // namespace

std::optional<QByteArray> ParametroTexto(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    const int tipo = valor.metaType().id();
    // The ids of the system's own types are given at run time, so they are compared here and
    // cannot be cases of the switch below.
    if (tipo == qMetaTypeId<Currency>())
        return Decimal(valor.value<Currency>());
    if (tipo == qMetaTypeId<TDateTime>()) {
        const QDateTime d = valor.value<TDateTime>().ToQDateTime();
        if (!d.isValid())
            return std::nullopt;
        // Written to the second, while a QDateTime further down keeps its milliseconds.
        return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    }
    switch (tipo) {
        case QMetaType::QString: {
            const QString s = valor.toString();
            if (s.isEmpty())
                return std::nullopt;
            return s.toUtf8();
        }
        case QMetaType::Bool:
            return QByteArray(valor.toBool() ? "t" : "f");
        case QMetaType::Double:
        case QMetaType::Float:
            // Seventeen significant digits bring the same double back when read: 0.1 goes as
            // 0.10000000000000001.
            return QByteArray::number(valor.toDouble(), 'g', 17);
        case QMetaType::QDate:
            return DataISO(valor.toDate());
        case QMetaType::QDateTime:
            return valor.toDateTime()
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                .toLatin1();
        case QMetaType::QTime:
            return valor.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        case QMetaType::QByteArray:
            // The hex input form of bytea: the bytes 00 and FF go as \x00ff. An empty array goes
            // as \x, an empty value and not NULL.
            return QByteArray("\\x") + valor.toByteArray().toHex();
        default:
            // Integers end here, along with the other types that have no case above.
            return valor.toString().toUtf8();
    }
}

}  // namespace ResultadoPq
