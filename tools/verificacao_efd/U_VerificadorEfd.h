#pragma once

// Checks an EFD file against the official layout of the version it declares, on its own (no
// database, no writer code). Per line: a known record with the version's field count, required
// fields filled, numbers with a decimal comma, no thousands separator and at most the declared
// decimals, sizes (fixed sizes exact), dates DDMMAAAA. Per file: each record under its parent and
// in the order of the registers table, every block opened and closed with IND_MOV agreeing with
// its content and its line count, the 9900/9990/9999 counts, bytes of ISO-8859-1 text and one
// kind of line end. Per document: the fields the ICMS/IPI tables require for entries or for exits,
// by the IND_OPER of the document the record belongs to (a record of no document: both). Per
// file: COD_VER the version of the period DT_INI falls in, each key of the keyed registers of
// block 0 once (per establishment in EFD Contribuições), the sums of TSomasEfd, each document's
// header against its records (TCapaDocumentoEfd), 0002 in the
// file of an industrial establishment (TClassificacaoIndustrialEfd) and the codes declared in
// block 0 (TCodigosDeclarados); in EFD Contribuições, 1900 against the documents of the file
// (TReceitaConsolidadaEfd). Reading
// stops at |9999|: what follows (the signature) is not read.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "U_CapaDocumentoEfd.h"
#include "U_ChavesRepetidas.h"
#include "U_ClassificacaoIndustrialEfd.h"
#include "U_CodigosDeclarados.h"
#include "U_LeiauteOficialEfd.h"
#include "U_ReceitaConsolidadaEfd.h"
#include "U_RegistrosAbertos.h"
#include "U_SomasEfd.h"

namespace VerificacaoEfd {

class TVerificadorEfd {
  public:
    // `tipo` empty: the kind is taken from the field count of 0000. `integracao`: the
    // fiscal-integration variant of the ICMS/IPI file, whose records may carry fields of their
    // own after the official ones.
    explicit TVerificadorEfd(std::optional<TTipoArquivoEfd> tipo = std::nullopt,
                             bool integracao = false);

    // The findings, one a line ("linha N: registro R: texto"); none for a sound file.
    QStringList Verificar(const QByteArray& bytes);
    // What the guide only warns of, in the same form: the file is sound with them.
    const QStringList& Avisos() const { return avisos_; }

  private:
    struct TLinha {
        int numero = 0;
        QStringList campos;  // REG first
    };

    void Falta(int linha, const QString& registro, const QString& texto);
    void Cabecalho(const QList<QByteArray>& linhas);
    void VerificarBytes(int numero, const QByteArray& linha, bool ultima);
    void VersaoDoPeriodo(int linha, const QStringList& campos);
    bool VerificarCampos(const TLinha& l, const TRegistroOficial& r);
    bool Obrigatorio(const TLinha& l, const TRegistroOficial& r, const TCampoOficial& c) const;
    void VerificarChave(const TLinha& l, const TRegistroOficial& r);
    void VerificarValor(const TLinha& l, const TCampoOficial& c, int posicao, const QString& valor);
    void VerificarHierarquia(const TLinha& l, const TRegistroOficial& r);
    void VerificarBloco(const TLinha& l);
    void VerificarTotais(int linhas);

    std::optional<TTipoArquivoEfd> tipo_;
    bool integracao_;
    std::unique_ptr<TLeiauteOficialEfd> leiaute_;
    QString versao_;
    QStringList faltas_;
    QStringList avisos_;
    int finalDeLinha_ = 0;                    // 1 LF, 2 CR LF, of the first line
    QList<const TRegistroOficial*> caminho_;  // the open record of each level
    QMap<QString, qint64> porRegistro_;
    QList<TLinha> linhas9900_;
    QHash<QChar, int> linhasBloco_;
    QHash<QChar, TLinha> aberturas_;
    QHash<QChar, bool> fechados_;
    TRegistrosAbertos abertos_;
    TChavesRepetidas chaves_;
    TSomasEfd somas_;
    TCapaDocumentoEfd capa_;
    bool numeroIlegivel_ = false;  // a number of the line being checked could not be read
    TClassificacaoIndustrialEfd industrial_;
    TCodigosDeclarados codigos_;
    TReceitaConsolidadaEfd receitas_;  // EFD Contribuições 1900
};

}  // namespace VerificacaoEfd
