#pragma once

#include <initializer_list>

#include "U_BlocoSPEDEscrita.h"

class TLayOutSPED;

// Block 0, the opening and registration block of every EFD file, in the record order of the
// file kind:
// - EFD Contribuições: 0000, 0001, 0100, 0110 (and 0111 for a proportional apportionment of a
//   non-cumulative taxpayer), each establishment's 0140 followed by its participants, units,
//   items, operation natures and complementary texts, 0500, 0600, 0990;
// - EFD ICMS/IPI: 0000, 0001, 0002, 0005, 0015, 0100, 0150, 0190, 0200, 0300, 0400, 0450, 0460,
// 0500,
//   0600, 0990; the fiscal-integration file: 0000, 0001, 0002, 0005, 0015, 0100, 0150, 0190, 0200,
//   0990.
// Without movement the registers are left out (0015, 0190, 0200 and the texts come back with
// GeraSomenteECF; participants never). The record counts go to block 9 in ascending record
// code. A file whose taxpayer or establishment is not found stops at 0000.
class TBlocoSPED0000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPED0000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

    static QString MensagemSem0000() {
        return QStringLiteral(
            "Registro 0000 não gerado: contribuinte ou estabelecimento não encontrado.");
    }

  protected:
    void GerarBloco0Contribuicoes();
    void GerarBloco0Fiscal();
    void GerarBloco0IntegracaoFiscal();

    void GerarRegistro0000();
    void GerarRegistro0001();
    // The industrial classification of an industrial establishment, in the layouts that have
    // the record (EFD ICMS/IPI and the fiscal-integration file, from 014).
    void GerarRegistro0002();
    void GerarRegistro0005();
    void GerarRegistro0015();
    void GerarRegistro0100();
    void GerarRegistro0110();
    void GerarRegistro0140();
    void GerarRegistro0150();
    void GerarRegistro0190();
    void GerarRegistro0200();
    void GerarRegistro0300();
    void GerarRegistro0400();
    void GerarRegistro0450();
    void GerarRegistro0460();
    void GerarRegistro0500();
    void GerarRegistro0600();
    void GerarRegistro0990();

    // Writes the query's rows through the layout (only the first with Unico), formatting the
    // layout's own rows, and counts them under the record code; the number of lines written.
    qint64 GerarRegistro(TLayOutSPED& Layout, const QString& Registro, const QString& Sql,
                         bool Unico = false);
    // The record's query, or the empty set in a file without movement unless only the
    // point-of-sale movement is asked for.
    QString ConsultaCadastro(const QString& Sql) const;

  private:
    // One record of a file kind's block 0, in writing order: its progress step and its writer.
    struct TPasso {
        const char* Passo;
        void (TBlocoSPED0000::*Registro)();
    };
    // Writes the records in order, announcing each step first.
    void ExecutarPassos(std::initializer_list<TPasso> Passos);
};
