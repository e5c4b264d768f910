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
    for (QDomElement e = Raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (Nome(e) == NomeElemento)
            return e;
        const QDomElement abaixo = Primeiro(e, NomeElemento);
        if (!abaixo.isNull())
            return abaixo;
    }
    return {};
}

QDomElement Filho(const QDomElement& Pai, const QString& NomeElemento) {
    for (QDomElement e = Pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (Nome(e) == NomeElemento)
            return e;
    return {};
}

}  // namespace DocumentoXml
