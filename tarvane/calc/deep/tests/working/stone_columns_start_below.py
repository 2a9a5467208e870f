# Sounding whose first test lies 1.5 m below the column top: the windows of two diameters that lie
# wholly above the first test hold no measurement and are left out of the minimum.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stone_columns_independent import *
k=2
Zs,PLs,C6s=Z[k:],PL[k:],C6[k:]
c=raft(); zt=c.wl+c.emb; zb=zt+c.L
zs=[zt-2*c.D]+Zs; vs=[PLs[0]*C6s[0]]+[p*f for p,f in zip(PLs,C6s)]
def mn(a,b):
    return min([interp(zs,vs,a),interp(zs,vs,b)]+[v for z,v in zip(zs,vs) if a<z<b])
ple=1.5*mn(zt,zb); st=(zb-zt)/100; used=0
for k in range(101):
    z=zb if k==100 else zt+k*st
    a=max(Zs[0],z-c.D); b=min(Zs[-1],z+c.D)
    if b>a:
        lm=10**pmean(zs,[log10(v) for v in vs],a,b)
        ple=min(ple,min(lm,1.5*mn(a,b))); used+=1
print(repr(ple),used, tan(pi/4+radians(c.phi)/2)**2*ple)
