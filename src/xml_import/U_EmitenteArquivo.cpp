#include "U_EmitenteArquivo.h"

#include <QFile>

namespace {

constexpr qsizetype kDigitosChave = 44;

bool SoDigitos(const QByteArray& Texto) {
    for (const char c : Texto)
        if (c < '0' || c > '9')
            return false;
    return !Texto.isEmpty();
}

}  // namespace

const QString TEmitenteArquivo::Indefinido = QStringLiteral("?");

QString TEmitenteArquivo::Ler(const QString& Caminho) {
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return QString();
    return DoTexto(arquivo.readAll());
}

QByteArray TEmitenteArquivo::Raiz(const QByteArray& Texto) {
    qsizetype i = 0;
    while (true) {
        i = Texto.indexOf('<', i);
        if (i < 0 || i + 1 >= Texto.size())
            return QByteArray();
        const char c = Texto.at(i + 1);
        if (c == '?' || c == '!') {
            // The declaration, a comment or a processing instruction before the root.
            const QByteArray fim = Texto.mid(i, 4) == "<!--" ? QByteArray("-->") : QByteArray(">");
            i = Texto.indexOf(fim, i + 2);
            if (i < 0)
                return QByteArray();
            continue;
        }
        qsizetype fim = i + 1;
        while (fim < Texto.size() && Texto.at(fim) != ' ' && Texto.at(fim) != '>' &&
               Texto.at(fim) != '/' && Texto.at(fim) != '\t' && Texto.at(fim) != '\r' &&
               Texto.at(fim) != '\n')
            ++fim;
        const QByteArray nome = Texto.mid(i + 1, fim - i - 1);
        const qsizetype prefixo = nome.indexOf(':');
        return prefixo < 0 ? nome : nome.mid(prefixo + 1);
    }
}

QByteArray TEmitenteArquivo::ChaveApos(const QByteArray& Texto,
                                       std::initializer_list<const char*> Marcas) {
    // Every occurrence of every marker must name the same key: a file holding documents of
    // different keys belongs to no emitter, nor does one that names another key anywhere (in a
    // comment or a CDATA section, say), since the bytes alone do not tell which is the element.
    QByteArray chave;
    for (const char* texto : Marcas) {
        const QByteArray marca(texto);
        for (qsizetype i = Texto.indexOf(marca); i >= 0; i = Texto.indexOf(marca, i + 1)) {
            const QByteArray lida = Texto.mid(i + marca.size(), kDigitosChave);
            if (lida.size() != kDigitosChave || !SoDigitos(lida) ||
                (!chave.isEmpty() && lida != chave))
                return QByteArray();
            chave = lida;
        }
    }
    return chave;
}

QString TEmitenteArquivo::DoTexto(const QByteArray& Texto) {
    const QByteArray raiz = Raiz(Texto);
    QByteArray chave;
    if (raiz == "nfeProc" || raiz == "NFe")
        chave = ChaveApos(Texto, {"Id=\"NFe", "Id='NFe"});
    else if (raiz == "procEventoNFe" || raiz == "evento" || raiz == "procCancNFe" ||
             raiz == "cancNFe")
        chave = ChaveApos(Texto, {"<chNFe>"});
    if (!chave.isEmpty())
        return QString::fromLatin1(chave.mid(6, 14));
    for (const char* marca : {"chNFe>", "Id=\"NFe", "Id='NFe"})
        if (Texto.contains(marca))
            return Indefinido;
    return QString();
}
