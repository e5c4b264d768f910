#include "U_DocumentoXml.h"

#include <QFile>

namespace DocumentoXml {

QDomDocument Abrir(const QString& Caminho) {
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EEstruturaXml(QStringLiteral("Não foi possível ler o arquivo ") + Caminho,
                            arquivo.errorString());
    QDomDocument documento;
    QString erro;
    int linha = 0;
    int coluna = 0;
    if (!documento.setContent(&arquivo, false, &erro, &linha, &coluna))
        throw EEstruturaXml(
            QStringLiteral("XML com erro na estrutura: ") + Caminho,
            QStringLiteral("%1 (linha %2, coluna %3)").arg(erro).arg(linha).arg(coluna));
    return documento;
}

QString Nome(const QDomNode& No) {
    const QString nome = No.nodeName();
    const qsizetype doisPontos = nome.indexOf(QLatin1Char(':'));
    return doisPontos < 0 ? nome : nome.mid(doisPontos + 1);
}

QString Texto(const QDomElement& Elemento) {
    return Elemento.text().trimmed();
}

QDomElement Primeiro(const QDomElement& Raiz, const QString& NomeElemento) {
    QDomElement achado;
    Percorrer(Raiz, [&](const QDomElement& e) {
        if (achado.isNull() && e != Raiz && Nome(e) == NomeElemento)
            achado = e;
    });
    return achado;
}

QDomElement Filho(const QDomElement& Pai, const QString& NomeElemento) {
    for (QDomElement e = Pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (Nome(e) == NomeElemento)
            return e;
    return {};
}

void Percorrer(const QDomElement& Raiz, const std::function<void(const QDomElement&)>& Entrar,
               const std::function<void(const QDomElement&)>& Sair) {
    if (Raiz.isNull())
        return;
    QDomElement e = Raiz;
    while (true) {
        Entrar(e);
        const QDomElement filho = e.firstChildElement();
        if (!filho.isNull()) {
            e = filho;
            continue;
        }
        // The element ends, and with it every enclosing one that has no element after it.
        while (true) {
            if (Sair)
                Sair(e);
            if (e == Raiz)
                return;
            const QDomElement seguinte = e.nextSiblingElement();
            if (!seguinte.isNull()) {
                e = seguinte;
                break;
            }
            e = e.parentNode().toElement();
        }
    }
}

}  // namespace DocumentoXml
