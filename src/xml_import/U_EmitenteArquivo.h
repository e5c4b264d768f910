#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

// The emitter an XML file of a folder run belongs to, told from its bytes without parsing it:
// the CNPJ (digits 7 to 20) of the access key of an NF-e (its infNFe Id), of an NF-e
// cancellation file or of an NF-e event (its chNFe). Empty for any other file: a CT-e, a CF-e,
// a file that cannot be read, a text whose root or key is not where these documents keep it.
// Indefinido: a text that names an NF-e key, but not as these documents do (a file holding
// several documents, a key written otherwise): which emitter the import will find in it is not
// told.
class TEmitenteArquivo {
  public:
    static const QString Indefinido;

    static QString Ler(const QString& Caminho);
    // The same for a file's bytes.
    static QString DoTexto(const QByteArray& Texto);

  private:
    // The local name of the root element; empty when it cannot be told.
    static QByteArray Raiz(const QByteArray& Texto);
    // The 44 digits after the occurrences of the markers; empty when they are not digits or
    // when two occurrences name different keys.
    static QByteArray ChaveApos(const QByteArray& Texto, std::initializer_list<const char*> Marcas);
};
