#pragma once

// The official record layouts of an EFD file kind, read from the tables of data/leiautes-efd/
// (compiled into the program as resources): every record with its block, level, parent and place
// in the file, and every field with its kind, size, decimals and whether it must be filled, as
// the layout version the file declares has them.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace VerificacaoEfd {

enum class TTipoArquivoEfd { IcmsIpi, Contribuicoes };

struct TCampoOficial {
    QString Nome;
    bool Numerico = false;  // digits only, with a comma before the decimals when it has them
    bool Data = false;      // DDMMAAAA
    int Tamanho = -1;       // the largest size (digits of a number), -1 without limit
    bool TamanhoFixo = false;
    int Decimais = 0;
    bool Obrigatorio = false;
    // Required only on documents of entries (IND_OPER 0) or of exits (IND_OPER 1), as the entry
    // and exit columns of the ICMS/IPI tables mark them; a record of no document follows both.
    bool ObrigatorioEntrada = false;
    bool ObrigatorioSaida = false;
};

struct TRegistroOficial {
    QString Codigo;
    int Nivel = 0;
    QString Pai;                  // empty for the level 0 records
    int Ordem = 0;                // place in the file: block order first, then the code
    QList<TCampoOficial> Campos;  // from field 02 on (REG is not listed)

    // The place of the field named `nome` in a line split at "|" (REG is 0), -1 without it.
    int Posicao(const QString& nome) const;
};

// A version of the table of versions: its COD_VER and the periods it covers.
struct TVersaoOficial {
    QString Codigo;
    QDate Inicio;
    QDate Fim;  // null: still in force
};

class TLeiauteOficialEfd {
  public:
    // The layout of version `versao` (the number of COD_VER) of the kind; throws
    // std::runtime_error when a table cannot be read.
    TLeiauteOficialEfd(TTipoArquivoEfd tipo, int versao);

    // The record, or null when the version has no such record.
    const TRegistroOficial* Registro(const QString& codigo) const;
    // The blocks of the kind in file order ("0BCDEGHK19").
    const QString& Blocos() const { return blocos_; }

    // The COD_VER codes of table 3.1.1 of the kind ("002" ... "020").
    static QStringList CodigosVersao(TTipoArquivoEfd tipo);
    // The versions of the table with their validity; a version whose end the table leaves
    // open ends the day before the next one starts, the last one is still in force.
    static QList<TVersaoOficial> Versoes(TTipoArquivoEfd tipo);
    // The oldest and newest versions the tables describe.
    static int VersaoMaisAntiga(TTipoArquivoEfd tipo);
    static int VersaoMaisNova(TTipoArquivoEfd tipo);

  private:
    void LerRegistros(const QString& arquivo);
    void LerCampos(const QString& arquivo);
    void DesfazerAlteracoes(int versao);

    QString blocos_;
    QHash<QString, TRegistroOficial> registros_;
};

}  // namespace VerificacaoEfd
