#pragma once

// The header of a document (C100) against its own records, exactly (each C190 and the header sum
// the same stored item amounts): VL_BC_ICMS and VL_BC_ICMS_ST against the sums of its C190;
// VL_MERC and VL_DESC against the sums of VL_ITEM and VL_DESC of its C170 when it has items; and
// its accessory amounts (VL_FRT, VL_SEG, VL_OUT_DA) against what its VL_DOC holds beyond the
// goods, the ICMS-ST (with its FCP-ST) and IPI of its C190, less the discount: equal on
// an exit, never more on an entry, whose value also counts the ST and IPI charged that it does
// not credit. That last one is compared when VL_DOC agrees with its C190 (else that finding says
// it), with no abatement and on a document that is not complementary. A document with COD_SIT 02
// to 05 has no values, and one without C190 or with a record that cannot be read is not
// compared.

#include <QString>
#include <QStringList>
#include <functional>

namespace VerificacaoEfd {

struct TRegistroOficial;

class TCapaDocumentoEfd {
  public:
    using TFalta = std::function<void(int linha, const QString& registro, const QString& texto)>;

    explicit TCapaDocumentoEfd(TFalta falta);

    // Each line of a known record; `legivel` false when its fields could not be read.
    void Registro(int linha, const TRegistroOficial& r, const QStringList& campos, bool legivel);
    // The end of the file: the open document is compared.
    void Encerrar();

  private:
    struct TDocumento {
        int linha = 0;
        int nivel = -1;  // -1: none open
        const TRegistroOficial* registro = nullptr;
        QStringList campos;
        bool conferir = false;
        int analiticos = 0, itens = 0;
        qint64 opr = 0, bc = 0, bcSt = 0, st = 0, ipi = 0, mercadorias = 0, desconto = 0;
    };

    void Conferir();
    void ConferirAcessorias(const TDocumento& d);
    QString Campo(const TDocumento& d, const char* nome) const;
    qint64 Valor(const TDocumento& d, const char* nome) const;

    TFalta falta_;
    TDocumento documento_;
};

}  // namespace VerificacaoEfd
