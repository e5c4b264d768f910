#include "U_ZipArquivo.h"

#include <zlib.h>

#include <QDateTime>
#include <limits>

#include "U_VorstalException.h"

namespace {

void Anexar16(QByteArray& b, quint16 v) {
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}

void Anexar32(QByteArray& b, quint32 v) {
    Anexar16(b, static_cast<quint16>(v & 0xffff));
    Anexar16(b, static_cast<quint16>(v >> 16));
}

// Raw deflate (no zlib header), as zip's method 8 stores it.
QByteArray Deflate(const QByteArray& Conteudo, int Nivel) {
    z_stream z{};
    if (deflateInit2(&z, Nivel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EVorstalError(QStringLiteral("Falha ao iniciar a compressão do arquivo."));
    QByteArray saida;
    saida.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(Conteudo.size()))));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Conteudo.constData()));
    z.avail_in = static_cast<uInt>(Conteudo.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int r = deflate(&z, Z_FINISH);
    const auto total = static_cast<qsizetype>(z.total_out);
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EVorstalError(QStringLiteral("Falha na compressão do arquivo."));
    saida.truncate(total);
    return saida;
}

}  // namespace

namespace ZipArquivo {

QByteArray ZiparUmArquivo(const QByteArray& Conteudo, const QString& NomeEntrada, int Nivel) {
    constexpr qint64 limite = std::numeric_limits<quint32>::max();
    if (Conteudo.size() >= limite || Conteudo.size() > std::numeric_limits<uInt>::max())
        throw EVorstalError(QStringLiteral("Arquivo grande demais para compactar."));
    const QByteArray nome = NomeEntrada.toUtf8();
    const QByteArray dados = Deflate(Conteudo, Nivel);
    if (dados.size() >= limite)
        throw EVorstalError(QStringLiteral("Arquivo grande demais para compactar."));
    const quint32 crc = static_cast<quint32>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(Conteudo.constData()),
              static_cast<uInt>(Conteudo.size())));
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate d = agora.date();
    const QTime t = agora.time();
    const auto hora = static_cast<quint16>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    const auto dia =
        static_cast<quint16>(((qMax(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
    const quint16 flags = 0x0800;  // names in UTF-8

    QByteArray zip;
    zip.reserve(dados.size() + 2 * nome.size() + 128);
    Anexar32(zip, 0x04034b50);
    Anexar16(zip, 20);
    Anexar16(zip, flags);
    Anexar16(zip, 8);
    Anexar16(zip, hora);
    Anexar16(zip, dia);
    Anexar32(zip, crc);
    Anexar32(zip, static_cast<quint32>(dados.size()));
    Anexar32(zip, static_cast<quint32>(Conteudo.size()));
    Anexar16(zip, static_cast<quint16>(nome.size()));
    Anexar16(zip, 0);
    zip += nome;
    zip += dados;

    const auto inicioCentral = static_cast<quint32>(zip.size());
    Anexar32(zip, 0x02014b50);
    Anexar16(zip, 20);
    Anexar16(zip, 20);
    Anexar16(zip, flags);
    Anexar16(zip, 8);
    Anexar16(zip, hora);
    Anexar16(zip, dia);
    Anexar32(zip, crc);
    Anexar32(zip, static_cast<quint32>(dados.size()));
    Anexar32(zip, static_cast<quint32>(Conteudo.size()));
    Anexar16(zip, static_cast<quint16>(nome.size()));
    Anexar16(zip, 0);
    Anexar16(zip, 0);
    Anexar16(zip, 0);
    Anexar16(zip, 0);
    Anexar32(zip, 0);
    Anexar32(zip, 0);
    zip += nome;
    const auto tamanhoCentral = static_cast<quint32>(zip.size()) - inicioCentral;

    Anexar32(zip, 0x06054b50);
    Anexar16(zip, 0);
    Anexar16(zip, 0);
    Anexar16(zip, 1);
    Anexar16(zip, 1);
    Anexar32(zip, tamanhoCentral);
    Anexar32(zip, inicioCentral);
    Anexar16(zip, 0);
    return zip;
}

}  // namespace ZipArquivo
